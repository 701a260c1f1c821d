/*
 * Paints the striped background of a cell, in square or rounded form, and the grid lines over it.
 * The fill is chosen first, from header, selected or alternating colours, and the grid follows
 * only on rows that are neither selected nor headers. A rounded row is built cell by cell, each
 * column drawing the part of the shape that falls on it.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

void SidebarListbox::PaintBackground_Striped(SidebarListboxGraphics& g, qint64 row, qint64 column, bool drawAsHeader)
{
    // The saved state is restored at the very end, so smoothing stays off only for this method; an
    // early return added in between would have to restore it as well.
    g.SaveState();
    g.AntiAliased = false;
    const double width = g.Width();
    const double height = g.Height();
    const double rowHeight = double(RowHeight());
    const bool inRange = RowInBounds(row);
    const bool odd = row % 2 != 0;

    // drawAsHeader gives the header fill to a row that does not carry the header flag.
    if (inRange && (drawAsHeader || RowIsHeader(row))) {
        g.DrawingColor = SidebarListboxColors::IsDark() ? QColor(0x44, 0x44, 0x44) : QColor(0x99, 0x99, 0x99);
        g.FillRectangle(0, 0, width, height);
        g.DrawingColor = QColor(0x66, 0x66, 0x66);
        if (row != 0) {
            g.DrawLine(0, 0, width, 0);
        }
        g.DrawLine(0, rowHeight - 1, width, rowHeight - 1);
    } else {
        if (inRange && RowSelectedAt(row)) {
            g.DrawingColor = HasFocusedLook() ? SidebarListboxColors::DarkHighlight()
                                              : SidebarListboxColors::InactiveHighlight();
        } else {
            g.DrawingColor = SidebarListboxColors::AlternatingContentBackground(odd ? 1 : 0);
        }
        // Grid lines need cells that reach the edges, so they turn the rounded corners off.
        if (ShowGridLines() || !RoundedRowCorners()) {
            g.FillRectangle(0, 0, width, height);
        } else {
            const double arc = double(qint64(std::min(rowHeight, 24.0) / 2));
            const qint64 columns = ColumnCount();
            if (columns == 1) {
                g.FillRoundRectangle(1, 0, width - 2, rowHeight, arc, arc);
            } else if (column == 0) {
                // The unwanted round end is pushed off the cell. With a width of 100 and an arc of
                // 12, the first column's shape runs from 1 to 112, so its right end falls outside,
                // while the last column's runs from -12 to 99 and hides its left end.
                g.FillRoundRectangle(1, 0, width - 1 + arc, rowHeight, arc, arc);
            } else if (column == columns - 1) {
                g.FillRoundRectangle(-arc, 0, width - 1 + arc, rowHeight, arc, arc);
            } else if (column >= 0 && column < columns - 1) {
                // Inner columns need no corners; a column number outside the list paints nothing
                // here.
                g.FillRectangle(0, 0, width, height);
            }
        }
    }

    if (ShowGridLines() && !(inRange && RowSelectedAt(row)) && !RowIsHeader(row)) {
        const bool dark = SidebarListboxColors::IsDark();
        const QColor first = dark ? SidebarListboxColors::Grid()
                                  : (odd ? QColor(0xF5, 0xF7, 0xFB) : QColor(0xFE, 0xFE, 0xFE));
        const QColor second = odd ? QColor(0xE2, 0xE5, 0xE9) : QColor(0xE8, 0xE9, 0xE8);
        const double columnWidth = ColumnInBounds(column) ? double(ColumnWidthActual(column)) : width;
        const double defaultHeight = double(DefaultRowHeight());
        g.DrawingColor = first;
        g.DrawLine(0, 0, width, 0);
        // The dark appearance uses a single grid colour, so the second line of each pair is left
        // out.
        if (!dark) {
            g.DrawingColor = second;
            g.DrawLine(0, rowHeight - 1, width, rowHeight - 1);
        }
        // The last column has no neighbour to be divided from, so it gets no vertical lines.
        if (column < ColumnCount() - 1) {
            g.DrawingColor = first;
            g.DrawLine(columnWidth - 1, 0, columnWidth - 1, defaultHeight - 1);
            if (!dark) {
                g.DrawingColor = second;
                g.DrawLine(columnWidth - 2, 0, columnWidth - 2, defaultHeight - 1);
            }
        }
    }
    g.RestoreState();
}

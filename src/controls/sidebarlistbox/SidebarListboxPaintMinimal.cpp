/*
 * Paints cell backgrounds for two plain list looks, one with striped rows and a pill-shaped
 * selection, the other white with thin separators. Both are called per cell, so a highlight
 * spanning a row is assembled from pieces that must meet at the column borders. The colours follow
 * the focus or active state of the list, and only the rounded look adapts to the dark appearance.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

void SidebarListbox::PaintBackground_MinimalRounded(SidebarListboxGraphics& g, qint64 row, qint64 column)
{
    const double width = g.Width();
    const double rowHeight = double(DefaultRowHeight());
    const bool odd = row % 2 != 0;
    if (SidebarListboxColors::IsDark()) {
        // The light row colours would hide the white text of the dark
        // appearance; the desktop's own alternating rows take their place.
        g.DrawingColor = SidebarListboxColors::AlternatingContentBackground(odd ? 1 : 0);
    } else {
        g.DrawingColor = odd ? OddRowColor : EvenRowColor;
    }
    g.FillRectangle(0, 0, width, rowHeight);

    const bool inRange = RowInBounds(row);
    // Each cell paints its share of the pill: the first column adds the left round end, the last
    // column the right one, and a rectangle joins them. In a single column 200 wide with rows of
    // 20, the ovals cover 4 to 24 and 176 to 196, and the rectangle runs from 14 to 186, centre to
    // centre.
    if (inRange && RowSelectedAt(row) && CellInBounds(row, column)) {
        g.DrawingColor = HasFocusedLook() ? SidebarListboxColors::DarkHighlight()
                                          : SidebarListboxColors::InactiveHighlight();
        qint64 left = 0;
        qint64 right = 0;
        if (column == 0) {
            g.FillOval(4, 0, rowHeight, rowHeight);
            left = qint64(rowHeight / 2 + 4);
        }
        if (column == ColumnCount() - 1) {
            g.FillOval(width - rowHeight - 4, 0, rowHeight, rowHeight);
            right = qint64(rowHeight / 2 + 4);
        }
        const qint64 middle = qint64(width - double(left) - double(right));
        // In a very narrow column the two ends can use up the whole width, leaving nothing to fill
        // between them.
        if (middle > 0) {
            g.FillRectangle(double(left), 0, double(middle), rowHeight);
        }
    }

    // A frame would cut through the pill, so selected rows go without one, as do headers.
    if (ShowGridLines() && !(inRange && RowSelectedAt(row)) && !RowIsHeader(row)) {
        PaintCellFrame(g, row, column, odd ? QColor(0xFE, 0xFE, 0xFE) : QColor(0xF5, 0xF7, 0xFB),
                       odd ? QColor(0xE8, 0xE9, 0xE8) : QColor(0xE2, 0xE5, 0xE9));
    }
}

void SidebarListbox::PaintBackground_Minimal(SidebarListboxGraphics& g, qint64 row, qint64 column)
{
    const double width = g.Width();
    const double rowHeight = double(DefaultRowHeight());
    g.DrawingColor = QColor(0xFF, 0xFF, 0xFF);
    g.FillRectangle(0, 0, width, g.Height());

    const bool inRange = RowInBounds(row);
    if (ShowGridLines() && row != 0 && inRange) {
        // The separator stops 8 short of the right edge in the last column, so a width of 200 ends
        // it at 192. On the left it starts at the indent of the row above, whose lower border it
        // forms; row - 1 is valid because row 0 was ruled out.
        const double right = column == ColumnCount() - 1 ? double(qint64(width - 8)) : double(qint64(width));
        const double left = column == 0 ? double(AbsoluteCellIndent(row - 1, column)) : 0;
        g.DrawingColor = QColor(0xCC, 0xCC, 0xCC);
        g.DrawLine(left, 0, right, 0);
    }

    if (!inRange || RowIsHeader(row)) {
        return;
    }
    // The drop target is tested before the selection because PaintDropTargetRow shows the selected
    // state itself.
    if (row == mDragHighlightRow) {
        PaintDropTargetRow(g, row, width, rowHeight);
        return;
    }
    if (RowSelectedAt(row)) {
        if (HasActiveLook()) {
            PaintGradient(g, QColor(0xA1, 0xB1, 0xC9), QColor(0xB0, 0xBF, 0xD7), QColor(0x80, 0x96, 0xB6));
        } else {
            PaintGradient(g, QColor(0xA8, 0xA8, 0xA8), QColor(0xC1, 0xC1, 0xC1), QColor(0x9C, 0x9C, 0x9C));
        }
    }
}

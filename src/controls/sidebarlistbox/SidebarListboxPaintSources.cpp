/*
 * Paints row backgrounds for three sidebar looks and the rounded marker of a drop target. The two
 * source list methods fill the surface, stop at headers and rows out of range, and then let the
 * drop target take precedence over the selection. PaintBackground_MessagesApp ignores the drop
 * target and draws raised-looking rows instead. PaintDropTargetRow also serves
 * PaintBackground_Minimal.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "foundation/PictureDrawing.h"

void SidebarListbox::PaintBackground_SourcesList(SidebarListboxGraphics& g, qint64 row, qint64)
{
    const double width = g.Width();
    const double height = g.Height();
    const bool active = HasActiveLook();
    if (SidebarListboxColors::IsDark()) {
        g.DrawingColor = SidebarListboxColors::ControlBackground();
    } else {
        g.DrawingColor = active ? QColor(0xEB, 0xED, 0xF2) : QColor(0xF4, 0xF4, 0xF4);
    }
    g.FillRectangle(0, 0, width, height);
    if (!RowInBounds(row) || RowIsHeader(row)) {
        return;
    }
    // A row that is both selected and the drop target shows only the drop colour, which does not
    // change with the active state.
    if (row == mDragHighlightRow) {
        g.DrawingColor = SidebarListboxColors::IsDark() ? SidebarListboxColors::SelectedContentBackground()
                                                        : QColor(0x00, 0x76, 0xFF);
        g.FillRectangle(0, 0, width, height);
    } else if (RowSelectedAt(row)) {
        if (SidebarListboxColors::IsDark()) {
            g.DrawingColor = active ? SidebarListboxColors::SelectedContentBackground()
                                    : SidebarListboxColors::UnemphasizedSelectedContentBackground();
        } else {
            g.DrawingColor = active ? QColor(0xCB, 0xD0, 0xD9) : QColor(0xC3, 0xC3, 0xC3);
        }
        g.FillRectangle(0, 0, width, height);
    }
}

void SidebarListbox::PaintBackground_SourcesListLegacy(SidebarListboxGraphics& g, qint64 row, qint64)
{
    const double width = g.Width();
    const double rowHeight = double(DefaultRowHeight());
    const bool active = HasActiveLook();
    // This look has a single palette: it never asks for the dark appearance, only whether the list
    // looks active.
    g.DrawingColor = active ? QColor(0xCC, 0xD3, 0xDD) : QColor(0xE8, 0xE8, 0xE8);
    g.FillRectangle(0, 0, width, g.Height());
    if (!RowInBounds(row) || RowIsHeader(row)) {
        return;
    }
    if (row == mDragHighlightRow) {
        PaintDropTargetRow(g, row, width, rowHeight);
    } else if (RowSelectedAt(row)) {
        if (active) {
            PaintGradient(g, QColor(0xA1, 0xB1, 0xC9), QColor(0xB0, 0xBF, 0xD7), QColor(0x80, 0x96, 0xB6));
        } else {
            PaintGradient(g, QColor(0xA8, 0xA8, 0xA8), QColor(0xC1, 0xC1, 0xC1), QColor(0x9C, 0x9C, 0x9C));
        }
    }
}

// Makes a ring out of two fills, so the order matters. In a row of 200 by 20 the outer shape spans
// 1 to 199 and the pale one 3 to 197, inset by 2 on every side. A selected row skips the inner
// fill and stays solid, which tells the two states apart.
void SidebarListbox::PaintDropTargetRow(SidebarListboxGraphics& g, qint64 row, double width, double rowHeight)
{
    g.DrawingColor = QColor(0x4D, 0x73, 0xD4);
    g.FillRoundRectangle(1, 0, width - 2, rowHeight, 8, 8);
    if (!RowSelectedAt(row)) {
        g.DrawingColor = QColor(0xCF, 0xDF, 0xF3);
        g.FillRoundRectangle(3, 2, width - 6, rowHeight - 4, 8, 8);
    }
}

void SidebarListbox::PaintBackground_MessagesApp(SidebarListboxGraphics& g, qint64 row, qint64)
{
    const double width = g.Width();
    const double rowHeight = double(DefaultRowHeight());
    const bool dark = SidebarListboxColors::IsDark();
    // In the dark appearance nothing is filled here, so whatever is already on the surface shows
    // through unselected rows.
    if (!dark) {
        g.DrawingColor = QColor(0xEF, 0xEF, 0xEF);
        g.FillRectangle(0, 0, width, g.Height());
    }
    const bool selected = RowInBounds(row) && RowSelectedAt(row);
    if (selected && dark) {
        g.DrawingColor = HasFocusedLook() ? SidebarListboxColors::DarkHighlight()
                                          : SidebarListboxColors::InactiveHighlight();
        // The corner size is half the row height, capped and cut to a whole number: a height of 30
        // gives 12, a height of 19 gives 9.
        const double arc = double(qint64(std::min(double(RowHeight()), 24.0) / 2));
        g.FillRoundRectangle(1, 0, width - 2, double(RowHeight()), arc, arc);
    } else if (selected) {
        g.DrawingColor = QColor(0xCF, 0xD6, 0xE5);
        g.DrawLine(-1, 0, width + 2, 0);
        g.DrawingColor = QColor(0x92, 0x95, 0xAD);
        g.DrawLine(-1, rowHeight - 1, width + 2, rowHeight - 1);
        // The gradient sits between the two edge lines: with rows of 44 the lines are at 0 and 43
        // and the gradient covers 1 to 42. Starting at -1 with a width 2 larger carries it past
        // both sides of the surface.
        PictureDrawing::PaintGradientNew(g.Painter(), false, -1, 1, int(width + 2), int(rowHeight - 2),
                                         QColor(0xBE, 0xC6, 0xD7), QColor(0xA5, 0xAF, 0xC0), 0, false);
    } else if (!dark) {
        // Rows out of range count as unselected, so in the light appearance the empty area below
        // the last row is ruled like the rest.
        g.DrawingColor = QColor(0xFB, 0xFB, 0xFB);
        g.DrawLine(-1, 0, width + 2, 0);
        g.DrawingColor = QColor(0xD3, 0xCE, 0xCA);
        g.DrawLine(-1, rowHeight - 1, width + 2, rowHeight - 1);
    }
}

/*
 * Works out where a cell's text goes and draws it, with an optional shadow. The style is set
 * first, because the width and height of the text are measured with the font it chooses. The
 * owner's event can then take over the drawing.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

bool SidebarListbox::PaintCellText(SidebarListboxGraphics&, qint64, qint64, qint64, qint64)
{
    // The list draws its text itself, from the cell painting.
    return true;
}

void SidebarListbox::PaintCellText(SidebarListboxGraphics& g, qint64 row, qint64 column, bool skipEvent)
{
    if (!RowInBounds(row)) {
        return;
    }
    const QString text = CellTextAt(row, column);
    // A cell's own alignment overrides the column's unless it is 0, and a selected row in style 5
    // is centred whatever either says.
    qint64 alignment = ColumnAlignmentAt(column);
    if (CellAlignmentAt(row, column) != 0) {
        alignment = CellAlignmentAt(row, column);
    }
    if (BackgroundStyle() == 5 && RowSelectedAt(row)) {
        alignment = 2;
    }
    SetProperListTextStyle(g, row, column);

    const double width = g.Width();
    qint64 x = 0;
    qint64 w = 0;
    switch (alignment) {
    case 3:
        // With a width of 100 and text of 40, right alignment gives x 56 and w 44; centring gives
        // x 30 and w 70.
        x = qint64(width - g.TextWidth(text) - 4);
        w = qint64(width - double(x));
        break;
    case 4:
        // The width stays 0, so the list draws no text itself, but the event is still raised.
        break;
    case 2:
        x = qint64((width - g.TextWidth(text)) / 2);
        w = qint64(width - double(x));
        break;
    default:
        w = qint64(width);
        break;
    }

    const double ascent = g.FontAscent();
    const qint64 rowHeight = DefaultRowHeight();
    qint64 y = 0;
    if (text.isEmpty()) {
        y = qint64(ascent + (double(rowHeight) - ascent) / 2);
    } else {
        const qint64 height = qint64(g.TextHeight(text, 1000000));
        // y is a baseline. Row 20, ascent 12 and text height 16 give 14; text taller than the row
        // is placed by its ascent alone.
        y = rowHeight < height ? qint64(ascent + (double(rowHeight) - ascent) / 2)
                               : qint64(ascent + double(rowHeight - height) / 2);
    }

    if (!skipEvent && Events.PaintCellText && Events.PaintCellText(g, row, column, x, y)) {
        return;
    }
    if (w < 1) {
        return;
    }
    // The shadow lies one lower and is drawn first, so that the text covers it.
    if (TextShadowEnabled) {
        const QColor kept = g.DrawingColor;
        g.DrawingColor = TextShadowColor;
        g.DrawText(text, double(x), double(y + 1), double(w), true);
        g.DrawingColor = kept;
    }
    g.DrawText(text, double(x), double(y), double(w), true);
}

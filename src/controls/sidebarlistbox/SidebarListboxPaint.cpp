#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

bool SidebarListbox::PaintCellBackground(SidebarListboxGraphics& g, qint64 row, qint64 column)
{
    const double width = g.Width();
    const double height = g.Height();
    g.DrawingColor = SidebarListboxColors::TableBackground();
    g.FillRectangle(0, 0, width, height);

    SetProperListTextStyle(g, row, column);
    switch (BackgroundStyle()) {
    case 1:
        PaintBackground_Striped(g, row, column, false);
        break;
    case 2:
        PaintBackground_SourcesList(g, row, column);
        break;
    case 3:
        PaintBackground_Dark(g, row, column);
        break;
    case 4:
        PaintBackground_Ferrolite(g, row, column, false);
        break;
    case 5:
        PaintBackground_Ferrolite(g, row, column, true);
        break;
    case 6:
        PaintBackground_Striped(g, row, column, true);
        break;
    case 7:
        PaintBackground_MessagesApp(g, row, column);
        break;
    case 8:
        if (SidebarListboxColors::IsDark()) {
            PaintBackground_Dark(g, row, column);
        } else {
            PaintBackground_Minimal(g, row, column);
        }
        break;
    case 9:
        PaintBackground_MinimalRounded(g, row, column);
        break;
    default:
        PaintBackground_Default(g, row, column);
        break;
    }

    const qint64 rightIndent = AbsoluteCellTextRightIndent(row, column);

    SetProperListTextStyle(g, row, column);
    if (Events.PaintCellBackground) {
        Events.PaintCellBackground(g, row, column);
    }
    SetProperListTextStyle(g, row, column);

    if (RowInBounds(row) && ColumnInBounds(column)) {
        const qint64 textIndent = AbsoluteCellTextIndent(row, column);
        const std::unique_ptr<SidebarListboxGraphics> clipped =
            g.Clip(double(textIndent), 0, width - double(textIndent) - double(rightIndent), height);
        PaintCellText(*clipped, row, column);
    }
    return true;
}

void SidebarListbox::PaintBackground_Default(SidebarListboxGraphics& g, qint64 row, qint64)
{
    if (!RowInBounds(row)) {
        return;
    }
    if (RowSelectedAt(row)) {
        g.DrawingColor = HasFocusedLook() ? SidebarListboxColors::DarkHighlight()
                                          : SidebarListboxColors::InactiveHighlight();
    } else if (SidebarListboxColors::IsDark()) {
        // White rows would hide the white text of the dark appearance.
        g.DrawingColor = SidebarListboxColors::TableBackground();
    } else {
        g.DrawingColor = QColor(0xFF, 0xFF, 0xFF);
    }
    g.FillRectangle(0, 0, g.Width(), g.Height());
}

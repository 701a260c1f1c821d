/*
 * Paints one list cell in layers, each over the last: base fill, style background, right border,
 * checkbox, count box, the holder's own painting, text and row picture. Two running values share
 * out the width: x moves right past the checkbox, and rightIndent grows by the count box, so the
 * text is clipped to what remains. All layers draw through one surface whose font and colour they
 * change, so the text style is set again wherever a later layer depends on it.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"
#include "foundation/SystemQueries.h"
#include "foundation/TextConversions.h"
#include "foundation/VariantKinds.h"

#include <QLocale>

namespace {

// The count box shows numbers as numbers, anything else as its text.
QString CountText(const QVariant& value)
{
    // Numbers and numeric texts take the same shortest form, so a double 3.0 shows as 3. The C
    // locale keeps the decimal point the same whatever the user's settings.
    if (VariantKinds::IsNumericKind(value.metaType().id())) {
        return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    const QString text = value.toString();
    if (TextConversions::IsNumeric(text)) {
        return QLocale::c().toString(TextConversions::Val(text), 'g', QLocale::FloatingPointShortest);
    }
    return text;
}

} // namespace

bool SidebarListbox::PaintCellBackground(SidebarListboxGraphics& g, qint64 row, qint64 column)
{
    const double width = g.Width();
    const double height = g.Height();
    // Fills the whole cell first because a style may paint nothing, as PaintBackground_Default
    // does for headers and places without a row.
    g.DrawingColor = SidebarListboxColors::TableBackground();
    g.FillRectangle(0, 0, width, height);

    // A row under a drag counts as highlighted without being selected, a header never does. The
    // value is only for the count box; the style painters get just the row and column.
    const bool highlighted = !RowIsHeader(row) && RowInBounds(row) && (RowSelectedAt(row) || row == mDragHighlightRow);
    const int scale = int(g.ScaleFactor());

    SetProperListTextStyle(g, row, column);
    // Styles 1 and 6, and 4 and 5, share a painter and differ by its last argument. Style 8
    // changes painter with the dark appearance, and an unknown number falls back to the default
    // look.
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

    if (HasRightBorder() && column == ColumnCount() - 1) {
        g.DrawingColor = SidebarListboxColors::IsDark() ? SidebarListboxColors::ControlShadow()
                                                        : QColor(0xC3, 0xC3, 0xC3);
        g.DrawLine(width - 1, 0, width - 1, height - 1);
    }

    qint64 x = AbsoluteCellIndent(row, column);
    qint64 rightIndent = AbsoluteCellTextRightIndent(row, column);
    if (CellInBounds(row, column)) {
        if (CellHasCheckbox(row, column)) {
            const std::shared_ptr<DualPicture> picture = GetCheckboxImage(CellCheckBoxValueAt(row, column));
            // Centred on the default row height: a picture 16 high in a row of 24 starts at 4.
            const qint64 top = qint64(double(DefaultRowHeight() - picture->Height()) / 2);
            PictureDrawing::DrawPicture(g.Painter(), picture.get(), int(x), int(top), scale);
            x += picture->Width() + 4;
        }
        if (RowShowCount(row) && column == ColumnCount() - 1) {
            PaintCountBox(g, row, highlighted, x, rightIndent);
        }
    }

    // The style painters and the count box have changed the font and colour, so the holder's
    // handler gets the proper style back.
    SetProperListTextStyle(g, row, column);
    if (Events.PaintCellBackground) {
        Events.PaintCellBackground(g, row, column);
    }
    // Set once more because the handler may have changed the state, and the clipped surface below
    // starts with a copy of it.
    SetProperListTextStyle(g, row, column);

    // Places without a row still get their background but no text. In a cell 200 wide, a text
    // indent of 20 and a right indent of 30 leave 150 for the text.
    if (RowInBounds(row) && ColumnInBounds(column)) {
        const qint64 textIndent = AbsoluteCellTextIndent(row, column);
        const std::unique_ptr<SidebarListboxGraphics> clipped =
            g.Clip(double(textIndent), 0, width - double(textIndent) - double(rightIndent), height);
        PaintCellText(*clipped, row, column, RowIsHeader(row) && RowSelectedAt(row));
    }

    if (CellInBounds(row, column)) {
        std::shared_ptr<DualPicture> picture = RowPictureRetina(row);
        // With CustomRowPictureColumn at -1 the picture goes in the first column. It is drawn at
        // x, so it stands to the right of a checkbox.
        if (picture && ((CustomRowPictureColumn == -1 && column == 0) || CustomRowPictureColumn == column)) {
            if (SidebarListboxColors::IsDark() && InvertRowPicturesInDarkMode) {
                picture = picture->Invert();
            }
            const qint64 top = qint64(double(DefaultRowHeight() - picture->Height()) / 2);
            PictureDrawing::DrawPicture(g.Painter(), picture.get(), int(x), int(top), scale);
        }
    }
    return true;
}

// Draws the count at the right end of the cell and adds the space used to the caller's
// rightIndent. If the box does not fit, rightIndent stays as it was and the text keeps that room.
// The font and colour of g are left changed.
void SidebarListbox::PaintCountBox(SidebarListboxGraphics& g, qint64 row, bool highlighted, qint64 x,
                                   qint64& rightIndent)
{
    const QString text = CountText(RowCountBoxValue(row));
    // The font has to be set before anything is measured, since the box is sized from the text in
    // this font.
    g.FontName = QStringLiteral("SmallSystem");
    // 0: the desktop's own size for that font.
    g.FontSize = SystemQueries::FixFontSize(g.FontName, 0);
    g.Bold = true;
    g.Underline = false;
    const qint64 textWidth = qint64(g.TextWidth(text));
    // The 14 is 7 on each side of the text, matching the left + 7 where it is drawn; the slot adds
    // a gap of 4. A text 18 wide gives a box of 32 and a slot of 36.
    const qint64 boxWidth = textWidth + 14;
    const qint64 boxHeight = qint64(g.TextHeight() + 2);
    const qint64 slot = boxWidth + 4;
    const double width = g.Width();
    if (width - double(x) - double(slot) <= 0) {
        return;
    }

    // These starting colours, blue on white, remain for highlighted rows in the styles not named
    // below. Style 8 keeps them too, but draws the pill only when highlighted, leaving just the
    // blue number otherwise.
    bool pill = true;
    QColor pillColour(0xFF, 0xFF, 0xFF);
    QColor textColour(0x42, 0x89, 0xD6);
    const qint64 style = BackgroundStyle();
    if (style == 4 || style == 5) {
        pillColour = highlighted ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x44, 0x4F, 0x5C);
        textColour = highlighted ? QColor(0x44, 0x4F, 0x5C) : QColor(0xFF, 0xFF, 0xFF);
    } else if (style == 8) {
        pill = highlighted;
    } else if (style == 2) {
        const bool active = HasActiveLook();
        if (highlighted) {
            pillColour = active ? QColor(0x42, 0x47, 0x51) : QColor(0x3E, 0x3E, 0x3E);
        } else {
            pillColour = active ? QColor(0x5C, 0x5F, 0x62) : QColor(0x64, 0x64, 0x64);
        }
        textColour = active ? QColor(0xD4, 0xDA, 0xD5) : QColor(0xC3, 0xC3, 0xC3);
    } else if (!highlighted) {
        pillColour = SidebarListboxColors::QuaternaryLabel();
        textColour = SidebarListboxColors::IsDark() ? QColor(0x89, 0x89, 0x89) : QColor(0x55, 0x55, 0x55);
    }

    // With a width of 200, a slot of 36 and a right indent of 10, the box runs from 154 to 186 and
    // the gap ends at 190, where the indent begins.
    const double left = width - double(slot) - double(rightIndent);
    if (pill) {
        g.DrawingColor = pillColour;
        g.FillRoundRectangle(left, double(RowHeight() - boxHeight - 2) / 2, double(boxWidth), double(boxHeight + 2),
                             double(boxHeight), double(boxHeight));
    }
    // Both casts round down to whole pixels: a row of 24, a text height of 15 and an ascent of 12
    // give 9 / 2 = 4 and a baseline of 16.
    const qint64 baseline = qint64(g.FontAscent()
                                   + double(qint64(double(DefaultRowHeight()) - g.TextHeight()) / qint64(2)));
    g.DrawingColor = textColour;
    g.DrawText(text, left + 7, double(baseline), 0, false);
    rightIndent += slot;
}

void SidebarListbox::PaintBackground_Default(SidebarListboxGraphics& g, qint64 row, qint64)
{
    // Headers and places below the last row keep the base fill already drawn.
    if (!RowInBounds(row) || RowIsHeader(row)) {
        return;
    }
    if (RowSelectedAt(row)) {
        // The selection colour follows the focus, so a selected row stays visible but changes
        // colour when the list loses its focused look.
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

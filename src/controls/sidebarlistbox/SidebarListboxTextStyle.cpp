/*
 * Chooses font, size, weight, colours and shadow for one cell's text. It works in three layers: a
 * full reset, then the rules of the background style, then the colour of the row and the flags of
 * the cell. The results go partly into the drawing surface and partly into members such as
 * TextShadowEnabled, which PaintCellText reads right after the call.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

} // namespace

void SidebarListbox::SetProperListTextStyle(SidebarListboxGraphics& g, qint64 row, qint64 column)
{
    const bool dark = SidebarListboxColors::IsDark();
    const bool inRange = RowInBounds(row);
    const bool header = inRange && RowIsHeader(row);
    const bool selected = inRange && RowSelectedAt(row);

    // The reset clears what the previous cell left behind; without it a shadow or bold text would
    // spread to the cells painted next.
    TextShadowEnabled = false;
    g.FontName = CellTextFont();
    g.FontSize = double(CellFontSize());
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    g.DrawingColor = SidebarListboxColors::Text();
    g.PenSize = 1.0;

    // Headers in the dark appearance look the same in every style, so the style rules are skipped.
    if (dark && header) {
        g.DrawingColor = kWhite;
        g.Bold = true;
    } else {
        const qint64 style = BackgroundStyle();
        if (style == 4 || style == 5) {
            g.DrawingColor = QColor(0xD6, 0xE6, 0xFF);
            if (selected) {
                TextShadowEnabled = true;
                TextShadowColor = QColor(0x1C, 0x1F, 0x24);
            }
            // This has to be read before the next line replaces the font name, since it decides
            // the size: a size of 0 becomes 11 for the small font and 13 otherwise.
            const bool small = g.FontName == QLatin1String("SmallSystem");
            g.FontName = QStringLiteral("Helvetica Neue");
            if (g.FontSize == 0) {
                g.FontSize = small ? 11 : 13;
            }
        } else if (style == 3) {
            g.DrawingColor = kWhite;
            if (header) {
                g.Bold = true;
            }
        } else if (style == 1) {
            if (dark) {
                g.DrawingColor = kWhite;
            } else if (header) {
                g.DrawingColor = kWhite;
                g.Bold = true;
            } else if (selected && HasFocusedLook()) {
                g.DrawingColor = kWhite;
            } else {
                g.DrawingColor = kBlack;
            }
        } else if (style == 2) {
            if (!inRange) {
                // The reset stands.
            } else if (header && !dark) {
                g.Bold = true;
                g.FontName = QStringLiteral("SmallSystem");
                g.FontSize = 11;
                g.DrawingColor = QColor(0x64, 0x64, 0x64);
            } else if (GetHighlightRow() == row) {
                // The drop target is tested before the selection, in the same order as the source
                // list backgrounds, so that the text matches the colour under it.
                g.FontSize = FontSize();
                g.DrawingColor = dark ? SidebarListboxColors::Text() : kWhite;
            } else if (selected) {
                g.FontSize = FontSize();
                const bool live = Active() && isEnabled();
                g.DrawingColor = dark ? (live ? SidebarListboxColors::Text()
                                              : SidebarListboxColors::UnemphasizedSelectedText())
                                      : QColor(0x2F, 0x31, 0x34);
            } else {
                // An ordinary row keeps the colour of the reset and changes only its size, from
                // the cell font size to FontSize().
                g.FontSize = FontSize();
            }
        } else if (style == 7) {
            if (inRange) {
                g.FontName = QStringLiteral("Helvetica Neue");
                g.FontSize = 14;
                g.Bold = true;
                if (dark) {
                    const bool live = Active() && isEnabled();
                    g.DrawingColor = live ? SidebarListboxColors::Text() : SidebarListboxColors::DisabledControlText();
                } else {
                    g.DrawingColor = kBlack;
                    // The shadow is lighter than the row behind it in either state.
                    TextShadowColor = selected ? QColor(0xE3, 0xEA, 0xF8) : kWhite;
                    TextShadowEnabled = true;
                }
                // The reset above does not touch the SmallText members; they keep their values
                // until another cell in this style sets them.
                SmallTextFontFont = QStringLiteral("Helvetica Neue");
                SmallTextFontSize = 12.0;
                if (!dark) {
                    SmallTextShadowColor = selected ? QColor(0xE1, 0xE7, 0xF5) : kWhite;
                    SmallTextColor = selected ? QColor(0x3E, 0x42, 0x4A) : QColor(0x66, 0x66, 0x66);
                    SmallTextShadowEnabled = true;
                }
            }
        } else {
            // The condition groups as dark, or selected with focus; either one gives white text.
            g.DrawingColor = dark || (selected && HasFocusedLook()) ? kWhite : kBlack;
        }
    }

    // A row's own colour wins over every style rule, headers included, but gives way on selected
    // rows, where it might not show up against the highlight.
    if (inRange && !selected && UseAltRowTextColor(row)) {
        g.DrawingColor = RowTextColor(row);
    }
    if (inRange && ColumnInBounds(column)) {
        // The cell's flags can only add to the style: a bold header stays bold even if its cell is
        // not marked bold.
        g.Bold = g.Bold || CellBoldAt(row, column);
        g.Italic = g.Italic || CellItalicAt(row, column);
        g.Underline = g.Underline || CellUnderlineAt(row, column);
    }
}

/*
 * Checks which colour TrayIconTint::For picks for the tray icon from the foreground and background
 * given for the tray and the program's own text colour. The table walks an order of preference: a
 * valid foreground wins, then the background's lightness chooses between OnLight and OnDark, and
 * the palette colour comes back when both are invalid.
 */
#include "statusmenu/TrayIconTint.h"

#include <gtest/gtest.h>

namespace {

// The program's own palette is dark in every case: its light text colour is
// the fallback, which only a tray that tells nothing may leave.
TEST(TrayIconTint, TheTraysColoursDecideNotTheProgramsPalette)
{
    const QColor paletteText(0xe6, 0xe8, 0xea);
    // A default-constructed QColor is invalid, which here means that the tray did not give that
    // colour.
    const struct {
        const char* what;
        QColor foreground;
        QColor background;
        QColor tint;
    } cases[] = {
        {"the tray's own colour", QColor(0x12, 0x34, 0x56), QColor(), QColor(0x12, 0x34, 0x56)},
        {"the tray's colour before its background", QColor(Qt::white), QColor(Qt::white), QColor(Qt::white)},
        {"a tray colour with alpha is drawn opaque", QColor(0x80, 0x00, 0x00, 0x40), QColor(), QColor(0x80, 0, 0)},
        {"a white tray", QColor(), QColor(Qt::white), TrayIconTint::OnLight()},
        {"a light grey tray", QColor(), QColor(0xd6, 0xd6, 0xd6), TrayIconTint::OnLight()},
        {"a light yellow tint", QColor(), QColor(0xf0, 0xe0, 0x90), TrayIconTint::OnLight()},
        {"a middle grey tray", QColor(), QColor(0x90, 0x90, 0x90), TrayIconTint::OnLight()},
        {"a dark grey tray", QColor(), QColor(0x30, 0x30, 0x30), TrayIconTint::OnDark()},
        {"a black tray", QColor(), QColor(Qt::black), TrayIconTint::OnDark()},
        {"a dark blue tray", QColor(), QColor(0x10, 0x20, 0x60), TrayIconTint::OnDark()},
        {"a tray that tells nothing", QColor(), QColor(), paletteText},
    };
    for (const auto& c : cases) {
        // QColor's equality includes alpha, so the 0x40 case passes only with an opaque result.
        EXPECT_EQ(TrayIconTint::For({c.foreground, c.background}, paletteText), c.tint) << c.what;
    }
}

} // namespace

/*
 * Picks the icon colour from what the tray tells: its foreground made opaque, else the drawn
 * colour with more contrast to its background, else the fallback.
 */
#include "statusmenu/TrayIconTint.h"

#include <cmath>

namespace {

// Relative luminance as the contrast rules of WCAG define it.
double TrayLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double TrayContrast(const QColor& a, const QColor& b)
{
    const double la = TrayLuminance(a);
    const double lb = TrayLuminance(b);
    // Adding 0.05 keeps the divisor above zero for black; larger over smaller makes the argument
    // order irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor TrayIconTint::For(const Platform::StatusBarItem::Surroundings& tray, const QColor& fallback)
{
    if (tray.Foreground.isValid()) {
        QColor foreground = tray.Foreground.toRgb();
        foreground.setAlpha(255);
        return foreground;
    }
    if (tray.Background.isValid()) {
        // On white, OnLight scores about 16.3 and OnDark about 1.1, so the dark colour wins; a tie
        // also goes to OnLight.
        return TrayContrast(OnLight(), tray.Background) >= TrayContrast(OnDark(), tray.Background) ? OnLight()
                                                                                                   : OnDark();
    }
    return fallback;
}

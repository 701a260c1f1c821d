#pragma once

#include "platform/StatusBar.h"

#include <QColor>

// The colour a template icon takes in the tray: the tray's own foreground
// where it sets one, else black or white, whichever reads better on the
// background the icon sits on. Only a tray that tells neither (a
// StatusNotifierItem host draws the icon where the program cannot see)
// leaves the fallback.
class TrayIconTint {
public:
    static QColor For(const Platform::StatusBarItem::Surroundings& tray, const QColor& fallback);

    // The drawn colours: not pure black and white, which look harsh on
    // every tray.
    static QColor OnLight() { return QColor(0x20, 0x20, 0x20); }
    static QColor OnDark() { return QColor(0xf2, 0xf2, 0xf2); }
};

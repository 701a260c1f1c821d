#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <QtGlobal>

namespace Platform::Linux {

// The colours an XEmbed tray shows around one icon window, read on the
// program's own X11 connection: the foreground the tray manager asks for in
// its _NET_SYSTEM_TRAY_COLORS property, and the tray's own pixels beside the
// icon. Invalid colours when the program does not run on X11 or the tray
// tells nothing.
class XcbTrayColours final {
public:
    struct Reading {
        QColor Foreground;
        QColor Background;
    };

    static Reading Read(quint32 iconWindow);

    // The normal colour of a _NET_SYSTEM_TRAY_COLORS value: twelve
    // cardinals, red, green and blue of the normal, error, warning and
    // success colours in 16 bits each. Invalid for fewer than three.
    static QColor NormalColour(const quint32* values, int count);
    // The most common colour of the picture outside the excluded area, the
    // icon itself; invalid when no pixel is left.
    static QColor CommonColour(const QImage& pixels, const QRect& excluded);
};

} // namespace Platform::Linux

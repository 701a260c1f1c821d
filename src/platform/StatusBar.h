#pragma once

#include "platform/ServiceSlot.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QMenu;

namespace Platform {

// One icon of the program in the desktop's tray. Removed from the tray when
// deleted. Main thread only.
class StatusBarItem {
public:
    virtual ~StatusBarItem() = default;

    virtual void SetImage(const QIcon& image) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    // The menu that the desktop offers on the icon's context click; the
    // caller keeps ownership.
    virtual void SetMenu(QMenu* menu) = 0;
    // Called when the user clicks the icon itself.
    virtual void SetClickHandler(std::function<void()> clicked) = 0;
    // Opens the menu beside the icon and returns at once.
    virtual void PopUpMenu(QMenu* menu) = 0;
    virtual bool IsVisible() const = 0;

    // Where the tray shows the icon: its area in points (empty when the tray
    // does not tell), the device pixels per point there, and the width in
    // points of that screen (0 when unknown).
    struct Placement {
        QRectF Area;
        qreal Scale = 1.0;
        qreal ScreenWidth = 0.0;
    };
    virtual Placement Geometry() const = 0;
    // Called when the tray gives the icon another size or place.
    virtual void SetGeometryHandler(std::function<void()> changed) = 0;

    // The colours the tray shows around the icon: the foreground it asks its
    // icons to take (the tray's own setting), and the background the icon
    // sits on. Invalid where the tray tells neither.
    struct Surroundings {
        QColor Foreground;
        QColor Background;
    };
    virtual Surroundings Colours() const { return {}; }
    // Called when those colours may have changed (the icon was placed anew,
    // the tray set other colours).
    virtual void SetColoursHandler(std::function<void()> changed) { Q_UNUSED(changed); }
};

// The desktop's tray. Main thread only.
class StatusBar {
public:
    virtual ~StatusBar() = default;

    // Whether the desktop runs a tray that can hold the program's icon.
    virtual bool IsAvailable() = 0;

    // Puts a new icon into the tray; null with a technical reason in error
    // when the tray refuses it.
    virtual std::unique_ptr<StatusBarItem> CreateItem(const QIcon& image, QString& error) = 0;
};

inline StatusBar& Tray()
{
    return ServiceSlot<StatusBar>::Get();
}

} // namespace Platform

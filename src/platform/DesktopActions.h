#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QUrl>

class QWidget;

namespace Platform {

// What the program asks the desktop to do for it. Main thread only.
class DesktopActions {
public:
    virtual ~DesktopActions() = default;

    // Brings the program to the front: its visible windows are raised, the
    // first one given is asked to take the focus. On X11 the window manager
    // may still decide otherwise.
    virtual void ActivateProgram(const QList<QWidget*>& windowsFrontToBack) = 0;

    // Opens the page in the user's browser; false when the desktop refused.
    virtual bool OpenWebPage(const QUrl& address) = 0;

    // Sounds the desktop's alert for a request that cannot be met.
    virtual void Beep() = 0;
};

inline DesktopActions& Desktop()
{
    return ServiceSlot<DesktopActions>::Get();
}

} // namespace Platform

#pragma once

#include "platform/RunningApplication.h"
#include "platform/ServiceSlot.h"

#include <QString>

#include <functional>

namespace Platform {

// What the program asks of other running applications and of the desktop
// that starts them. Main thread only.
class ApplicationControl {
public:
    // Called on the main thread once the desktop has started the entry (its
    // process id) or failed to (a reason for the user, pid 0).
    using LaunchCompletion = std::function<void(qint64 pid, const QString& error)>;

    virtual ~ApplicationControl() = default;

    // Brings its windows to the front; false when the desktop refused or it
    // has no window.
    virtual bool Activate(const RunningApplication& application) = 0;
    // Iconifies every ordinary window of the application.
    virtual bool Hide(const RunningApplication& application) = 0;
    // Maps its windows again and brings them to the front.
    virtual bool Unhide(const RunningApplication& application) = 0;
    // Asks each of its windows to close, as its close button would; false
    // when it has no window to ask.
    virtual bool Terminate(const RunningApplication& application) = 0;

    // Starts the application of a desktop entry without a shell; false with
    // a reason in error when it could not be started at all, else the
    // completion follows.
    virtual bool Launch(const QString& desktopEntryPath, LaunchCompletion completion, QString& error) = 0;

    // The desktop id of the file manager that draws the desktop; empty when
    // none does.
    virtual QString DesktopShellIdentifier() = 0;
};

inline ApplicationControl& Applications()
{
    return ServiceSlot<ApplicationControl>::Get();
}

} // namespace Platform

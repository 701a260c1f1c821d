#pragma once

#include "platform/ApplicationControl.h"

#include <QObject>

#include <memory>

namespace Platform::Linux {

class XcbWindowCommands;

// Other applications' windows through the window manager on X11 (nothing
// to act on elsewhere: every request there answers false), and launching
// through GIO, which handles the entry's Exec field codes, its startup
// notification and GIO_LAUNCHED_DESKTOP_FILE without a shell.
class LinuxApplicationControl final : public ApplicationControl {
public:
    LinuxApplicationControl();
    ~LinuxApplicationControl() override;

    bool Activate(const RunningApplication& application) override;
    bool Hide(const RunningApplication& application) override;
    bool Unhide(const RunningApplication& application) override;
    bool Terminate(const RunningApplication& application) override;
    bool Launch(const QString& desktopEntryPath, LaunchCompletion completion, QString& error) override;
    QString DesktopShellIdentifier() override;

private:
    XcbWindowCommands* Windows();

    std::unique_ptr<XcbWindowCommands> mWindows;
    bool mConnected = false;
    // Completions are delivered through it, and dropped once it is gone.
    std::unique_ptr<QObject> mContext;
};

} // namespace Platform::Linux

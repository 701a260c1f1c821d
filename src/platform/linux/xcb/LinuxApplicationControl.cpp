#include "platform/linux/xcb/LinuxApplicationControl.h"

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntryFile.h"
#include "platform/linux/DesktopEntryLaunch.h"
#include "platform/linux/xcb/XcbWindowCommands.h"

#include <QTimer>

namespace Platform::Linux {

LinuxApplicationControl::LinuxApplicationControl()
    : mContext(std::make_unique<QObject>())
{
}

LinuxApplicationControl::~LinuxApplicationControl() = default;

XcbWindowCommands* LinuxApplicationControl::Windows()
{
    if (!mConnected) {
        mConnected = true;
        mWindows = XcbWindowCommands::Connect();
    }
    return mWindows.get();
}

bool LinuxApplicationControl::Activate(const RunningApplication& application)
{
    XcbWindowCommands* x = Windows();
    const QList<quint32> windows = x ? x->WindowsOf(application.ProcessIdentifier()) : QList<quint32>();
    if (windows.isEmpty()) {
        return false;
    }
    x->Activate(windows.last());
    x->Flush();
    return true;
}

bool LinuxApplicationControl::Hide(const RunningApplication& application)
{
    XcbWindowCommands* x = Windows();
    const QList<quint32> windows = x ? x->WindowsOf(application.ProcessIdentifier()) : QList<quint32>();
    for (quint32 window : windows) {
        x->Iconify(window);
    }
    if (x) {
        x->Flush();
    }
    return !windows.isEmpty();
}

bool LinuxApplicationControl::Unhide(const RunningApplication& application)
{
    XcbWindowCommands* x = Windows();
    const QList<quint32> windows = x ? x->WindowsOf(application.ProcessIdentifier()) : QList<quint32>();
    for (quint32 window : windows) {
        x->Map(window);
        x->Activate(window);
    }
    if (x) {
        x->Flush();
    }
    return !windows.isEmpty();
}

bool LinuxApplicationControl::Terminate(const RunningApplication& application)
{
    XcbWindowCommands* x = Windows();
    const QList<quint32> windows = x ? x->WindowsOf(application.ProcessIdentifier()) : QList<quint32>();
    for (quint32 window : windows) {
        x->Close(window);
    }
    if (x) {
        x->Flush();
    }
    return !windows.isEmpty();
}

bool LinuxApplicationControl::Launch(const QString& desktopEntryPath, LaunchCompletion completion, QString& error)
{
    if (DesktopEntryFile::Read(desktopEntryPath).Result() == DesktopEntryFile::State::Unreadable) {
        error = QStringLiteral("The desktop entry could not be read.");
        return false;
    }
    QString reason;
    const qint64 pid = DesktopEntryLaunch::Start(desktopEntryPath, reason);
    // The answer comes later, as the desktop's would: callers finish their
    // bookkeeping first.
    QTimer::singleShot(0, mContext.get(), [completion = std::move(completion), pid, reason] {
        completion(reason.isEmpty() ? pid : 0, reason);
    });
    return true;
}

QString LinuxApplicationControl::DesktopShellIdentifier()
{
    XcbWindowCommands* x = Windows();
    const qint64 owner = x ? x->DesktopOwner() : 0;
    if (owner <= 0) {
        return QString();
    }
    QList<Workspace::RunningApplicationRef> applications;
    QString error;
    if (!TheWorkspace().RunningApplications(applications, error)) {
        return QString();
    }
    for (const auto& application : applications) {
        if (application && application->ProcessIdentifier() == owner) {
            return application->BundleIdentifier();
        }
    }
    return QString();
}

} // namespace Platform::Linux

#include "platform/linux/xcb/LinuxApplicationControl.h"

#include "platform/Workspace.h"
#include "platform/linux/xcb/XcbWindowCommands.h"

#include <QTimer>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace Platform::Linux {

namespace {

void RememberPid(GDesktopAppInfo*, GPid pid, gpointer data)
{
    *static_cast<qint64*>(data) = pid;
}

} // namespace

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
    const QByteArray path = desktopEntryPath.toLocal8Bit();
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(path.constData());
    if (!info) {
        error = QStringLiteral("The desktop entry could not be read.");
        return false;
    }
    GAppLaunchContext* context = g_app_launch_context_new();
    qint64 pid = 0;
    GError* failure = nullptr;
    const gboolean started = g_desktop_app_info_launch_uris_as_manager(info, nullptr, context, G_SPAWN_SEARCH_PATH,
                                                                       nullptr, nullptr, &RememberPid, &pid, &failure);
    QString reason;
    if (!started) {
        reason = failure ? QString::fromUtf8(failure->message) : QStringLiteral("The desktop did not start it.");
    }
    if (failure) {
        g_error_free(failure);
    }
    g_object_unref(context);
    g_object_unref(info);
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

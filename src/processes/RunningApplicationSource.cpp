/*
 * Copies the desktop's running applications into plain values, so callers need not hold platform
 * references. A list set in gApplications replaces the desktop's answer in RunningApplications,
 * and so in ForProcess too. With a service not installed, or a failed query, callers get an empty
 * list, none or false, and no error.
 */
#include "processes/RunningApplicationSource.h"

#include "platform/ApplicationControl.h"
#include "platform/Workspace.h"
#include "processes/RunningApplicationSourceState.h"

#include <optional>

namespace RunningApplicationSource::Detail {

std::optional<QList<RunningApplication>> gApplications;

} // namespace RunningApplicationSource::Detail

using RunningApplicationSource::Detail::gApplications;

namespace {

RunningApplicationSource::RunningApplication FromWorkspace(const Platform::RunningApplication& application)
{
    RunningApplicationSource::RunningApplication running;
    running.ProcessID = application.ProcessIdentifier();
    running.IsTerminated = application.IsTerminated();
    // The number is carried over unchanged, so the platform must number its policies as
    // ActivationPolicy does: 0, 1, 2.
    running.Policy = static_cast<RunningApplicationSource::ActivationPolicy>(application.Policy());
    running.BundlePath = application.BundlePath();
    running.BundleIdentifier = application.BundleIdentifier();
    running.LocalizedName = application.LocalizedName();
    running.LaunchDate = application.LaunchDate();
    running.IsActive = application.IsActive();
    running.IsHidden = application.IsHidden();
    running.Icon = application.Icon();
    return running;
}

} // namespace

namespace RunningApplicationSource {

QList<RunningApplication> RunningApplications()
{
    // Tests for presence, not content: an empty list that was set is returned as it is.
    if (gApplications) {
        return *gApplications;
    }
    QList<RunningApplication> result;
    QList<Platform::Workspace::RunningApplicationRef> applications;
    QString error;
    if (!Platform::ServiceSlot<Platform::Workspace>::IsInstalled()
        || !Platform::TheWorkspace().RunningApplications(applications, error)) {
        return result;
    }
    for (const auto& application : std::as_const(applications)) {
        if (application) {
            result.append(FromWorkspace(*application));
        }
    }
    return result;
}

std::optional<RunningApplication> ForProcess(qint64 pid)
{
    // Each call fetches the whole list, so a caller with many ids does better to fetch it once.
    for (const RunningApplication& application : RunningApplications()) {
        if (application.ProcessID == pid) {
            return application;
        }
    }
    return std::nullopt;
}

bool IsFileManager(const QString& bundleIdentifier)
{
    // The desktop's own identity of its file manager, as the application
    // actions know it.
    if (bundleIdentifier.isEmpty() || !Platform::ServiceSlot<Platform::ApplicationControl>::IsInstalled()) {
        return false;
    }
    const QString shell = Platform::Applications().DesktopShellIdentifier();
    // Letter case is ignored: "org.example.Files" matches "org.example.files".
    return !shell.isEmpty() && bundleIdentifier.compare(shell, Qt::CaseInsensitive) == 0;
}

} // namespace RunningApplicationSource

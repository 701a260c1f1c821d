#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

// The desktop's running applications as the process catalogue reads them.
// Main thread only.
namespace RunningApplicationSource {

enum class ActivationPolicy { Regular = 0, Accessory = 1, Prohibited = 2 };

struct RunningApplication {
    qint64 ProcessID = 0;
    bool IsTerminated = false;
    ActivationPolicy Policy = ActivationPolicy::Regular;
    QString BundlePath;
    QString BundleIdentifier;
    QString LocalizedName;
    std::optional<double> LaunchDate; // seconds since 1970; none when unknown
    bool IsActive = false;
    bool IsHidden = false;
    QIcon Icon;
};

// Every running application, in the desktop's order.
QList<RunningApplication> RunningApplications();
// The running application of a process; none when the process is no
// application.
std::optional<RunningApplication> ForProcess(qint64 pid);
// Whether the bundle identifier names the desktop's file manager, the one
// that draws the desktop.
bool IsFileManager(const QString& bundleIdentifier);

} // namespace RunningApplicationSource

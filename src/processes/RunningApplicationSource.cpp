#include "processes/RunningApplicationSource.h"

// Stand-in until the desktop's running applications are read: none run
// unless a test says so.
namespace {

QList<RunningApplicationSource::RunningApplication> gApplications;

} // namespace

namespace RunningApplicationSource {

QList<RunningApplication> RunningApplications()
{
    return gApplications;
}

std::optional<RunningApplication> ForProcess(qint64 pid)
{
    for (const RunningApplication& application : std::as_const(gApplications)) {
        if (application.ProcessID == pid) {
            return application;
        }
    }
    return std::nullopt;
}

bool IsFileManager(const QString& bundleIdentifier)
{
    return bundleIdentifier.compare(QStringLiteral("org.freedesktop.FileManager1"), Qt::CaseInsensitive) == 0;
}

} // namespace RunningApplicationSource

namespace RunningApplicationSourceTesting {

void SetRunningApplications(const QList<RunningApplicationSource::RunningApplication>& applications)
{
    gApplications = applications;
}

void Reset()
{
    gApplications.clear();
}

} // namespace RunningApplicationSourceTesting

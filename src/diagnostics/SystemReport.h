#pragma once

#include "foundation/UserResult.h"

#include <QDateTime>
#include <QString>

namespace BugReporter {

// What the report says about the program itself. The application object
// hands it over once at start-up; the report may be built on any thread.
struct ReportAppFacts {
    QString Description;
    QString VersionText;
    QString Copyright;
    QDateTime BuildDate;
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
};

void SetReportAppFacts(const ReportAppFacts& facts);
ReportAppFacts GetReportAppFacts();

// Only this many characters of the system log's end go into the report.
inline constexpr int kSystemLogTailCharacters = 10000;

// The system report: labelled lines about the build, the host, the program,
// the hardware, memory and network; with detailed, also the end of the
// user's journal and the profiler tool's output; a journal that cannot be
// read is logged and left out, and its sentence comes with the report for a
// window that tells it. anonymous leaves out what names the user or the machine (computer name,
// login and full name, hardware and internet addresses with their masks,
// hardware UUID and machine id) and
// passes the whole text, journal and tool output included, through
// ReportScrubber. Keeps no state; any thread.
UserResult<QString> GetSystemProfile(bool detailed, bool anonymous = false);

} // namespace BugReporter

#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

// The crash report store: plain text files in "Crash Reports" of the
// program's support folder, never overwritten, renamed or removed.
namespace BugReporter {

// Writes the text as UTF-8, exactly, to a new "CrashReport_<stamp>.txt" (or
// "..._<n>.txt" when the name is taken). The written file, or none with the
// reason in the debug log (nothing for an empty text).
QFileInfo SaveCrashReportToDisk(const QString& text);
// The same with the moment of the save given.
QFileInfo SaveCrashReportToDisk(const QString& text, const QDateTime& now);

// "CrashReport_2025-03-07_09-05-02" for that local time.
QString CrashReportBaseName(const QDateTime& localTime);

} // namespace BugReporter

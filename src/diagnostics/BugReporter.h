#pragma once

#include <QFileInfo>
#include <QString>

// The crash reporter's entry points. Until diagnostics arrive, a crash is
// written to the debug log and no report file or report window is made.
// Main thread only.
namespace BugReporter {

// Reserves 1 MiB once, which the crash handler gives back first so it can
// work when memory has run out.
void Initialize();
bool HasReserve();

// Imports the newest crash log of this program that the system wrote.
// Stand-in: imports nothing yet.
void CrashLogCheck();

// Records a crash; only the first call of a run does anything. Stand-in:
// the record is one debug-log line, with no report file or window.
void HandleCrash(const QString& kind, const QString& message, const QFileInfo& attachedFile, const QString& extraText);

// Opens a new contact-support report window. Stand-in: opens nothing yet.
void ShowInteractiveBugReporter();

} // namespace BugReporter

#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

// The crash reporter: the emergency reserve, the handling of a crash that
// escaped every handler, the import of the program's native crash logs and
// the requests for the report windows (CrashReportRequests). Main thread
// only.
namespace BugReporter {

// What is known of an exception that ended the run.
struct CrashException {
    QString TypeName;
    QString Message;
    qint64 ErrorNumber = 0;
    QStringList Stack; // as it was recorded where it was raised; often empty
};

// The exception being handled (inside a catch block or the terminate
// handler); none outside one.
std::optional<CrashException> CurrentCrashException();

// Reserves 1 MiB once, which the crash handler gives back first so it can
// work when memory has run out. Also installs the fatal-signal logger.
void Initialize();

// With VANTREL_TEST_UNCAUGHT_EXCEPTION set to a message (end-to-end runs
// only), the running program raises an exception of that message from an
// event no handler catches, a moment after start-up.
inline constexpr const char* kTestExceptionVariable = "VANTREL_TEST_UNCAUGHT_EXCEPTION";
inline constexpr int kTestExceptionDelayMs = 2000;
void RaiseTestException();

// Imports the newest native crash log of the program, once.
void CrashLogCheck();

// Records a crash; only the first call of a run does anything. The crash
// text, headed by the program's version and build id, goes to the debug log and a crash report file, the run is marked as
// crashed, and the report form is asked for in crash mode; returns when it
// closed.
void HandleCrash(const QString& kind, const std::optional<CrashException>& exception, const QFileInfo& attachedFile,
                 const QString& extraDetails);

// The full name of the exception's class.
QString GetExceptionName(const CrashException& exception);

// Writes the line to the debug log and hands it back.
QString Log(const QString& line);

} // namespace BugReporter

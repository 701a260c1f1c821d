/*
 * Lets a test put the crash reporter's shared state back to its starting values and watch which
 * report form would open. The recorder connections sit in one list, so that a reset or a new
 * recorder cuts the earlier ones first.
 */
#include "diagnostics/BugReporterTesting.h"

#include "diagnostics/BugReporterState.h"
#include "diagnostics/CrashReportRequests.h"

#include <QList>

namespace {
QList<QMetaObject::Connection> gRecorders;

void DropRecorders()
{
    for (const QMetaObject::Connection& connection : std::as_const(gRecorders)) {
        QObject::disconnect(connection);
    }
    gRecorders.clear();
}
} // namespace

namespace BugReporterTesting {

void Reset()
{
    BugReporter::Detail::gReserve.reset();
    BugReporter::Detail::gCrashHandled = false;
    DropRecorders();
}

bool HasReserve()
{
    return bool(BugReporter::Detail::gReserve);
}

void RecordFormOpeners(std::function<void(const QString& host, const QString& crashLog)> recorder)
{
    CrashReportRequests& requests = CrashReportRequests::Instance();
    // Also empties the list of stored connections, which the wider disconnect below would leave
    // filled with dead ones.
    DropRecorders();
    QObject::disconnect(&requests, nullptr, nullptr, nullptr);
    gRecorders << QObject::connect(&requests, &CrashReportRequests::crashReportWanted, &requests,
                                   [recorder](const QString& log) { recorder(QStringLiteral("crash"), log); });
    gRecorders << QObject::connect(&requests, &CrashReportRequests::lastRunReportWanted, &requests,
                                   [recorder](const QString& log) { recorder(QStringLiteral("floating"), log); });
}

} // namespace BugReporterTesting

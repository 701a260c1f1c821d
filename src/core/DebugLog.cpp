#include "core/DebugLog.h"

#include "core/DebugLogState.h"
#include "core/TimerUpdateDebugLog.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <string_view>

namespace DebugLogDetail {

QMutex gLogMutex;
QStringList gDebugLog;
QPointer<TimerUpdateDebugLog> gTimer;

} // namespace DebugLogDetail

using namespace DebugLogDetail;

Q_LOGGING_CATEGORY(lcVantrel, "vantrel")
Q_LOGGING_CATEGORY(lcPlatform, "vantrel.platform")
Q_LOGGING_CATEGORY(lcCore, "vantrel.core")
Q_LOGGING_CATEGORY(lcCatalog, "vantrel.catalog")
Q_LOGGING_CATEGORY(lcProcesses, "vantrel.processes")
Q_LOGGING_CATEGORY(lcSampling, "vantrel.sampling")
Q_LOGGING_CATEGORY(lcDiagnostics, "vantrel.diagnostics")
Q_LOGGING_CATEGORY(lcUpdate, "vantrel.update")
Q_LOGGING_CATEGORY(lcUserInterface, "vantrel.ui")

namespace {

// Set while this thread adds a line: a warning raised on the way (by the
// system log, say) must not come back into the list and its held lock.
thread_local bool tWriting = false;

} // namespace

DebugLog& DebugLog::Instance()
{
    // Never deleted: lines may come until the very end of the run.
    static DebugLog* const log = [] {
        auto* made = new DebugLog();
        if (const QCoreApplication* app = QCoreApplication::instance()) {
            made->moveToThread(app->thread());
        }
        return made;
    }();
    return *log;
}

void DebugLog::Write(const QLoggingCategory& category, const QString& line)
{
    if (category.isInfoEnabled()) {
        Write(line);
    }
}

void DebugLog::Write(const QString& line)
{
    if (tWriting) {
        return;
    }
    {
        tWriting = true;
        const auto written = qScopeGuard([] { tWriting = false; });
        QMutexLocker lock(&gLogMutex);
        // The cut happens before the insert, so the list peaks at keep + 1.
        if (gDebugLog.size() > DebugLogging::kDebugLogKeep) {
            gDebugLog.resize(DebugLogging::kDebugLogKeep);
        }
        if (Platform::ServiceSlot<Platform::SystemLog>::IsInstalled()) {
            Platform::Log().Write(line);
        }
        gDebugLog.prepend(line);
        // Queued under the same lock as the insert, so a window filled from
        // the list in between never gets the line a second time.
        if (gTimer) {
            gTimer->Queue(line);
        }
    }
    emit lineLogged(line);
}

const QLoggingCategory& DebugLog::CategoryOf(const char* sourceFile)
{
    // The folder after the last "src/" of the path, as the layers name them.
    const std::string_view path(sourceFile ? sourceFile : "");
    const size_t src = path.rfind("src/");
    if (src == std::string_view::npos) {
        return lcVantrel();
    }
    const std::string_view rest = path.substr(src + 4);
    const std::string_view folder = rest.substr(0, rest.find('/'));
    // clang-format off
    static const struct { std::string_view Folder; const QLoggingCategory& (*Category)(); } kFolders[] = {
        {"platform", lcPlatform},         {"foundation", lcCore},         {"core", lcCore},
        {"files", lcCore},                {"configimport", lcCatalog},    {"catalog", lcCatalog},
        {"processes", lcProcesses},       {"notifications", lcProcesses}, {"sampling", lcSampling},
        {"sampletool", lcSampling},       {"diagnostics", lcDiagnostics}, {"bugreporter", lcDiagnostics},
        {"update", lcUpdate},             {"fetchtool", lcUpdate},
    };
    // clang-format on
    for (const auto& entry : kFolders) {
        if (entry.Folder == folder) {
            return entry.Category();
        }
    }
    return rest.find('/') == std::string_view::npos ? lcVantrel() : lcUserInterface();
}

namespace DebugLogging {

void LogDebugLine(const QString& message, std::source_location where)
{
    DebugLog& log = DebugLog::Instance();
    log.Write(DebugLog::CategoryOf(where.file_name()), message);
}

QStringList DebugLogForNewWindow()
{
    QMutexLocker lock(&gLogMutex);
    if (gTimer) {
        gTimer->DropPending();
    }
    return gDebugLog;
}

TimerUpdateDebugLog* tmrUpdateDebugLog()
{
    QMutexLocker lock(&gLogMutex);
    return gTimer.data();
}

void CreateDebugLogTimer()
{
    QMutexLocker lock(&gLogMutex);
    if (!gTimer) {
        gTimer = new TimerUpdateDebugLog();
    }
}

QStringList LogLines()
{
    QMutexLocker lock(&gLogMutex);
    return gDebugLog;
}

void ClearDebugLog()
{
    QMutexLocker lock(&gLogMutex);
    gDebugLog.clear();
}

} // namespace DebugLogging

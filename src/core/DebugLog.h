#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <source_location>

class TimerUpdateDebugLog;

// The program's log categories, one for each subsystem, so QT_LOGGING_RULES
// can leave out a subsystem's lines (as "vantrel.catalog.info=false").
Q_DECLARE_LOGGING_CATEGORY(lcVantrel)       // "vantrel": lines of no subsystem
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)      // "vantrel.platform": the back ends
Q_DECLARE_LOGGING_CATEGORY(lcCore)          // "vantrel.core": foundation, core, files
Q_DECLARE_LOGGING_CATEGORY(lcCatalog)       // "vantrel.catalog": the catalogue and the configuration import
Q_DECLARE_LOGGING_CATEGORY(lcProcesses)     // "vantrel.processes": processes and their notifications
Q_DECLARE_LOGGING_CATEGORY(lcSampling)      // "vantrel.sampling"
Q_DECLARE_LOGGING_CATEGORY(lcDiagnostics)   // "vantrel.diagnostics": crash and bug reports
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)        // "vantrel.update": update checks and web notices
Q_DECLARE_LOGGING_CATEGORY(lcUserInterface) // "vantrel.ui": controls, windows, menus, the application

// The debug log: the in-memory list of lines, newest first, which also goes
// to the system log, with each line as a signal. Safe from any thread.
class DebugLog final : public QObject {
    Q_OBJECT
public:
    // Lives on the main thread once an application object exists.
    static DebugLog& Instance();

    // The line, unchanged, when its category is enabled for info.
    void Write(const QLoggingCategory& category, const QString& line);
    // The line, unchanged, whatever the rules say: for lines that Qt's
    // logging has filtered already.
    void Write(const QString& line);

    // The subsystem category of the source file (its folder under src/).
    static const QLoggingCategory& CategoryOf(const char* sourceFile);

signals:
    // Each line once it is in the list, on the thread that wrote it.
    void lineLogged(const QString& line);
    // The lines logged since the last delivery, oldest first, on the main
    // thread, at the pace of the delivery timer; an open Debug Log window
    // takes them.
    void linesDelivered(const QStringList& lines);

private:
    DebugLog() = default;
};

namespace DebugLogging {

// The one logging call: the line goes unchanged to the debug log, in the
// category of the subsystem that the calling file belongs to.
void LogDebugLine(const QString& message, std::source_location where = std::source_location::current());

// The timer that carries new lines to an open Debug Log window; null until
// start-up creates it.
TimerUpdateDebugLog* tmrUpdateDebugLog();
void CreateDebugLogTimer();

inline constexpr int kDebugLogKeep = 10000;

// The logged lines, newest first; at most kDebugLogKeep + 1 entries.
QStringList LogLines();
void ClearDebugLog();

} // namespace DebugLogging

#pragma once

#include <QObject>
#include <QString>

// What the crash reporter asks of the report windows, as signals that the
// application connects to them when it is made; without a connection a
// report opens no window. Main thread only.
class CrashReportRequests : public QObject {
    Q_OBJECT

public:
    static CrashReportRequests& Instance();

signals:
    // A crash happening now. The handler goes on once the receiver returns,
    // so connect it directly: the window is modal and returns when closed.
    void crashReportWanted(const QString& crashLog);
    // The crash logs of an earlier run, imported at launch.
    void lastRunReportWanted(const QString& crashLog);

private:
    CrashReportRequests() = default;
};

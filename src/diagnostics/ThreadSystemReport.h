#pragma once

#include "diagnostics/BugReportRules.h"
#include "foundation/WorkerThread.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// Builds the system report of one bug-report submission. It pauses once at
// the start so its owner can redraw, then, when ObtainProfile is set, builds
// the report, and then the form's fields from Input and the report, scrubbed
// (a long crash log or preferences file costs the main thread nothing), and
// ends. The owner reads SystemProfileResult and ReportFields only once the
// thread has ended.
class ThreadSystemReport : public WorkerThread {
    Q_OBJECT
public:
    using WorkerThread::WorkerThread;
    // The work reads this object's own fields: it must end before they go.
    ~ThreadSystemReport() override;

    // Set by the owner before Start.
    bool ObtainProfile = false;
    // What the user and the program put into the report; its system report
    // is the one this thread builds.
    BugReportRules::ReportInput Input;
    // Written by the thread before it ends; empty when no report was built
    // or building it failed.
    QString SystemProfileResult;
    // The form fields to post; empty when the thread was stopped first.
    QVariantMap ReportFields;

    // Builds the report; tests replace it. By default the detailed,
    // silent and anonymous report.
    std::function<QString()> ProfileSource;

protected:
    void Run() override;
};

#pragma once

#include "platform/SampleTool.h"

#include <QList>

namespace Platform::Sim {

// One scripted run of the sampling tool. The test changes it while the run
// goes on; the task reads it at every call.
struct SimSampleRun {
    qint32 PID = 7001;
    bool Running = true;
    int Status = 0;
    int Reason = 1;
    QByteArray PendingOutput; // bytes readable now
    QByteArray PendingError;
    qint64 OutputAvailableOverride = 0; // non-zero: what the output pipe reports
    qint64 ErrorAvailableOverride = 0;
    bool EndsOnTerminate = true; // SIGTERM ends it (status 15, by a signal)
    bool EndsOnKill = true;
    int Terminates = 0;
    int Kills = 0;
    bool ReadersClosed = false;
    std::function<void()> Terminated; // the task's handler
    // Ends the run as the tool would: exit status or signal.
    void End(int status, int reason);
};

class SimSampleToolLauncher final : public SampleToolLauncher {
public:
    QString ToolPath() override { return mToolPath; }
    SampleToolFile Inspect(const QString& path) override;
    std::unique_ptr<SampleToolTask> Launch(const QString& path, const QStringList& arguments,
                                           QString& failure) override;

    // What the next launch runs; each launch takes a fresh run unless one is queued.
    void QueueRun(const std::shared_ptr<SimSampleRun>& run) { mQueued.append(run); }
    void SetLaunchFailure(const QString& failure) { mLaunchFailure = failure; }
    void SetToolFile(const SampleToolFile& file) { mFile = file; }
    // Called inside Launch before the task is made (a test's check of the state at launch).

    struct LaunchRecord {
        QString Path;
        QStringList Arguments;
    };
    QList<LaunchRecord> Launches() const { return mLaunches; }

private:
    QString mToolPath = QStringLiteral("/opt/vantrel/vantrel-sample");
    SampleToolFile mFile{true, false, true, 0100755};
    QString mLaunchFailure;
    QList<std::shared_ptr<SimSampleRun>> mQueued;
    QList<LaunchRecord> mLaunches;
};

} // namespace Platform::Sim

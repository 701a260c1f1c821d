/*
 * Plays runs of the sampling tool without starting a process. The launcher wraps a SimSampleRun in
 * a task, and both the test and the task share that run, so a change by the test shows at the
 * task's next call. A run ends through End, called by the test or by Terminate and Kill, and End
 * tells the handler.
 */
#include "platform/sim/SimSampleTool.h"

#include <signal.h>

namespace Platform::Sim {

void SimSampleRun::End(int status, int reason)
{
    // The first end wins: a later one changes neither status nor reason and does not call the
    // handler again.
    if (!Running) {
        return;
    }
    // The state is set before the handler runs, so the handler already sees a finished run with
    // its status.
    Running = false;
    Status = status;
    Reason = reason;
    if (Terminated) {
        Terminated();
    }
}

namespace {

class SimSampleTask final : public SampleToolTask {
public:
    explicit SimSampleTask(std::shared_ptr<SimSampleRun> run)
        : mRun(std::move(run))
    {
    }
    // The test may keep the run longer than the task lives; dropping the handler keeps a later End
    // from calling into an owner that is gone.
    ~SimSampleTask() override { mRun->Terminated = nullptr; }

    qint32 ProcessIdentifier() const override { return mRun->PID; }
    bool IsRunning() override { return mRun->Running; }
    int TerminationStatus() override { return mRun->Status; }
    // Reason starts at 1, so a run still going has to be masked with 0.
    int TerminationReason() override { return mRun->Running ? 0 : mRun->Reason; }

    qint64 AvailableOutputBytes() override
    {
        if (mRun->ReadersClosed) {
            return 0;
        }
        // The override changes the reported count alone; ReadOutput still hands out no more than
        // what is pending.
        return mRun->OutputAvailableOverride ? mRun->OutputAvailableOverride : mRun->PendingOutput.size();
    }
    qint64 AvailableErrorBytes() override
    {
        if (mRun->ReadersClosed) {
            return 0;
        }
        return mRun->ErrorAvailableOverride ? mRun->ErrorAvailableOverride : mRun->PendingError.size();
    }
    QByteArray ReadOutput(qint64 count) override { return Take(mRun->PendingOutput, count); }
    QByteArray ReadError(qint64 count) override { return Take(mRun->PendingError, count); }
    void CloseReaders() override { mRun->ReadersClosed = true; }

    bool Terminate() override
    {
        ++mRun->Terminates;
        if (!mRun->Running) {
            return false;
        }
        // Without this flag the request still counts as delivered and returns true, but the run
        // goes on until something else ends it.
        if (mRun->EndsOnTerminate) {
            mRun->End(SIGTERM, 2);
        }
        return true;
    }
    bool Kill() override
    {
        ++mRun->Kills;
        if (!mRun->Running) {
            return false;
        }
        if (mRun->EndsOnKill) {
            mRun->End(SIGKILL, 2);
        }
        return true;
    }
    void SetTerminatedHandler(std::function<void()> handler) override { mRun->Terminated = std::move(handler); }

private:
    QByteArray Take(QByteArray& pending, qint64 count)
    {
        if (mRun->ReadersClosed) {
            return {};
        }
        // Takes at most what is there: of 10 pending bytes, a count of 4 takes 4 and leaves 6, and
        // a count of 20 takes all 10.
        QByteArray chunk = pending.left(static_cast<qsizetype>(count));
        pending.remove(0, chunk.size());
        return chunk;
    }

    std::shared_ptr<SimSampleRun> mRun;
};

} // namespace

SampleToolFile SimSampleToolLauncher::Inspect(const QString& path)
{
    return path == mToolPath ? mFile : SampleToolFile{};
}

std::unique_ptr<SampleToolTask> SimSampleToolLauncher::Launch(const QString& path, const QStringList& arguments,
                                                              QString& failure)
{
    // Recorded before the failure check, so failed launches are listed too; they leave the queued
    // runs in place.
    mLaunches.append({path, arguments});
    if (!mLaunchFailure.isEmpty()) {
        failure = mLaunchFailure;
        return nullptr;
    }
    return std::make_unique<SimSampleTask>(mQueued.isEmpty() ? std::make_shared<SimSampleRun>() : mQueued.takeFirst());
}

} // namespace Platform::Sim

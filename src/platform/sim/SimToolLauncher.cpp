/*
 * Plays back scripted tools instead of starting programs. Launch looks the path up in the table
 * that Script fills, and either fails with an error or returns a process object that already holds
 * its outcome and its deadline. WhenEnded reports the end through a one-shot timer, so the calling
 * thread needs a running Qt event loop.
 */
#include "platform/sim/SimToolLauncher.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace Platform::Sim {

namespace {

class SimToolProcess final : public ToolProcess {
public:
    SimToolProcess(const ToolOutcome& outcome, int runMs)
        : mOutcome(outcome)
        , mEnd(runMs)
    {
    }

    void WhenEnded(std::function<void()> ended) override
    {
        mTimer = std::make_unique<QTimer>();
        mTimer->setSingleShot(true);
        QObject::connect(mTimer.get(), &QTimer::timeout, mTimer.get(), std::move(ended));
        // The deadline runs from construction, so only the time left is waited for: with a run
        // time of 200 ms and a call 150 ms after launch, the timer gets 50. A deadline already
        // past gives 0, and the handler still runs from the event loop, not inside this call.
        mTimer->start(int(std::max<qint64>(0, mEnd.remainingTime())));
    }

    ToolOutcome Outcome() override { return mOutcome; }

private:
    ToolOutcome mOutcome;
    QDeadlineTimer mEnd;
    std::unique_ptr<QTimer> mTimer;
};

} // namespace

void SimToolLauncher::Script(const QString& path, const ScriptedTool& tool)
{
    QMutexLocker lock(&mMutex);
    mTools.insert(path, tool);
}

QList<SimToolLauncher::LaunchRecord> SimToolLauncher::Launches() const
{
    QMutexLocker lock(&mMutex);
    return mLaunches;
}

bool SimToolLauncher::ToolExists(const QString& path)
{
    QMutexLocker lock(&mMutex);
    return mTools.contains(path);
}

std::unique_ptr<ToolProcess> SimToolLauncher::Launch(const QString& path, const QStringList& arguments,
                                                     ToolLaunchError& error)
{
    QMutexLocker lock(&mMutex);
    const auto tool = mTools.constFind(path);
    if (tool == mTools.constEnd()) {
        error.Reason = QStringLiteral("No such file or directory");
        error.Name = QStringLiteral("FailedToStart");
        return nullptr;
    }
    if (!tool->RefusalReason.isEmpty()) {
        error.Reason = tool->RefusalReason;
        error.Name = QStringLiteral("FailedToStart");
        return nullptr;
    }
    // Unknown and refused paths have returned by now, so only launches that succeed are recorded.
    mLaunches.append({path, arguments});
    return std::make_unique<SimToolProcess>(tool->Outcome, tool->RunMs);
}

} // namespace Platform::Sim

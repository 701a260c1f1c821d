#include "platform/sim/SimToolLauncher.h"

#include <QDeadlineTimer>
#include <QThread>

namespace Platform::Sim {

namespace {

class SimToolProcess final : public ToolProcess {
public:
    SimToolProcess(const ToolOutcome& outcome, int runMs)
        : mOutcome(outcome)
        , mEnd(runMs)
    {
    }

    bool WaitForEnd(int ms) override
    {
        const qint64 wait = std::min<qint64>(ms, mEnd.remainingTime());
        if (wait > 0) {
            QThread::msleep(static_cast<unsigned long>(wait));
        }
        return mEnd.hasExpired();
    }

    ToolOutcome Outcome() override { return mOutcome; }

private:
    ToolOutcome mOutcome;
    QDeadlineTimer mEnd;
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
    mLaunches.append({path, arguments});
    return std::make_unique<SimToolProcess>(tool->Outcome, tool->RunMs);
}

} // namespace Platform::Sim

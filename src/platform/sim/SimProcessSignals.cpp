#include "platform/sim/SimProcessSignals.h"

namespace Platform::Sim {

namespace {

class SimTarget final : public ProcessTarget {
public:
    explicit SimTarget(qint32 pid)
        : mPID(pid)
    {
    }
    qint32 PID() const override { return mPID; }

private:
    qint32 mPID;
};

} // namespace

std::unique_ptr<ProcessTarget> SimProcessSignals::Hold(qint32 pid)
{
    if (pid <= 1 || pid == mOwnPID) {
        return nullptr;
    }
    ++mHolds;
    mEnded.remove(pid);
    return std::make_unique<SimTarget>(pid);
}

bool SimProcessSignals::Send(const ProcessTarget& target, int signal)
{
    const qint32 pid = target.PID();
    if (pid <= 1 || pid == mOwnPID || mRefuse || mEnded.contains(pid)) {
        return false;
    }
    mSent.append({pid, signal});
    return true;
}

} // namespace Platform::Sim

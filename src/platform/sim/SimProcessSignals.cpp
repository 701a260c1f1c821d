/*
 * Hold turns a process id into a target that carries the id and a start time, and Send logs the id
 * and signal without raising a real one.
 */
#include "platform/sim/SimProcessSignals.h"

#include "platform/ProcessTable.h"
#include "platform/Workspace.h"

namespace Platform::Sim {

namespace {

class SimTarget final : public ProcessTarget {
public:
    SimTarget(qint32 pid, std::optional<double> start)
        : mPID(pid)
        , mStart(start)
    {
    }
    qint32 PID() const override { return mPID; }
    std::optional<double> StartTime() const override { return mStart; }

private:
    qint32 mPID;
    std::optional<double> mStart;
};

// Asks the workspace first and the process table second. Seconds and microseconds are joined into
// one number: 1700000000 and 250000 give 1700000000.25.
std::optional<double> SimulatedStart(qint32 pid)
{
    if (ServiceSlot<Workspace>::IsInstalled()) {
        QList<Workspace::RunningApplicationRef> applications;
        QString error;
        if (TheWorkspace().RunningApplications(applications, error)) {
            for (const auto& application : std::as_const(applications)) {
                // An application without a launch date is passed over, so the process table can
                // still supply the start.
                if (application && application->ProcessIdentifier() == pid && application->LaunchDate()) {
                    return application->LaunchDate();
                }
            }
        }
    }
    if (ServiceSlot<ProcessTable>::IsInstalled()) {
        if (const auto identity = Processes().Identity(pid)) {
            return static_cast<double>(identity->StartSeconds) + static_cast<double>(identity->StartMicroseconds) / 1e6;
        }
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<ProcessTarget> SimProcessSignals::Hold(qint32 pid)
{
    if (pid <= 1 || pid == mOwnPID) {
        return nullptr;
    }
    const auto set = mStarts.constFind(pid);
    // An entry set to no value still counts as set: the target then has no start time, and
    // SimulatedStart is not asked.
    return std::make_unique<SimTarget>(pid, set != mStarts.cend() ? *set : SimulatedStart(pid));
}

bool SimProcessSignals::Send(const ProcessTarget& target, int signal)
{
    const qint32 pid = target.PID();
    // The id checks of Hold are repeated here, and a refused signal is left out of Sent().
    if (pid <= 1 || pid == mOwnPID || mRefuse) {
        return false;
    }
    mSent.append({pid, signal});
    return true;
}

} // namespace Platform::Sim

#include "platform/linux/PidfdProcessSignals.h"

#include "platform/linux/ProcProcessFacts.h"

#include <cerrno>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

class PidfdTarget final : public ProcessTarget {
public:
    PidfdTarget(qint32 pid, int fd, std::optional<double> start)
        : mPID(pid)
        , mFd(fd)
        , mStart(start)
    {
    }
    ~PidfdTarget() override
    {
        if (mFd >= 0) {
            ::close(mFd);
        }
    }
    qint32 PID() const override { return mPID; }
    std::optional<double> StartTime() const override { return mStart; }
    int Fd() const { return mFd; }

private:
    qint32 mPID;
    int mFd; // -1 where the kernel has no process descriptors
    std::optional<double> mStart;
};

bool MayBeSignalled(qint32 pid)
{
    return pid > 1 && pid != static_cast<qint32>(::getpid());
}

} // namespace

std::unique_ptr<ProcessTarget> PidfdProcessSignals::Hold(qint32 pid)
{
    if (!MayBeSignalled(pid)) {
        return nullptr;
    }
    const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
    if (fd >= 0) {
        // The start read by number belongs to the held process only if that
        // process still lives after the reading: until it ends, no other
        // process can have its number.
        std::optional<double> start = ProcProcessFacts::StartTime(pid);
        if (::syscall(SYS_pidfd_send_signal, static_cast<int>(fd), 0, nullptr, 0) != 0) {
            start.reset();
        }
        return std::make_unique<PidfdTarget>(pid, static_cast<int>(fd), start);
    }
    if (errno == ENOSYS) {
        return std::make_unique<PidfdTarget>(pid, -1, ProcProcessFacts::StartTime(pid));
    }
    return nullptr;
}

bool PidfdProcessSignals::Send(const ProcessTarget& target, int signal)
{
    const auto* held = dynamic_cast<const PidfdTarget*>(&target);
    if (!held || !MayBeSignalled(held->PID())) {
        return false;
    }
    if (held->Fd() >= 0) {
        return ::syscall(SYS_pidfd_send_signal, held->Fd(), signal, nullptr, 0) == 0;
    }
    return ::kill(static_cast<pid_t>(held->PID()), signal) == 0;
}

} // namespace Platform::Linux

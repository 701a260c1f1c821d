#include "platform/linux/PidfdProcessSignals.h"

#include <cerrno>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

class PidfdTarget final : public ProcessTarget {
public:
    PidfdTarget(qint32 pid, int fd)
        : mPID(pid)
        , mFd(fd)
    {
    }
    ~PidfdTarget() override
    {
        if (mFd >= 0) {
            ::close(mFd);
        }
    }
    qint32 PID() const override { return mPID; }
    int Fd() const { return mFd; }

private:
    qint32 mPID;
    int mFd; // -1 where the kernel has no process descriptors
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
        return std::make_unique<PidfdTarget>(pid, static_cast<int>(fd));
    }
    if (errno == ENOSYS) {
        return std::make_unique<PidfdTarget>(pid, -1);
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

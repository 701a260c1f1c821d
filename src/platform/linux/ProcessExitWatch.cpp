/*
 * Watches one process for its end and runs a callback once. Open pairs a pid with its start time
 * and hands over a pidfd, or -1 where the kernel lacks that call. The constructor then waits on a
 * socket notifier or a timer, and both lead to Ended.
 */
#include "platform/linux/ProcessExitWatch.h"

#include "platform/linux/ProcProcessFacts.h"

#include <cerrno>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

bool SameProcessRuns(qint64 pid, quint64 startTicks)
{
    const std::optional<ProcProcessFacts::Stat> stat = ProcProcessFacts::ReadStat(pid);
    // With 5000 expected, a reused pid reading 9000 gives false, as does a failed read.
    return stat && stat->StartTicks == startTicks;
}

} // namespace

std::unique_ptr<ProcessExitWatch> ProcessExitWatch::Open(qint64 pid, quint64 startTicks, std::function<void()> ended)
{
    if (pid <= 1) {
        return nullptr;
    }
    const long opened = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
    // ENOSYS alone passes, leaving fd at -1, which selects the timer.
    if (opened < 0 && errno != ENOSYS) {
        return nullptr;
    }
    const int fd = static_cast<int>(opened);
    // Checked after the descriptor is held, so it is the same process.
    if (!SameProcessRuns(pid, startTicks)) {
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    if (fd >= 0) {
        // An exited but unreaped process can still show its stat entry; its pidfd already polls
        // readable.
        pollfd exited{fd, POLLIN, 0};
        if (::poll(&exited, 1, 0) > 0) {
            ::close(fd);
            return nullptr;
        }
    }
    return std::unique_ptr<ProcessExitWatch>(new ProcessExitWatch(pid, startTicks, fd, std::move(ended)));
}

ProcessExitWatch::ProcessExitWatch(qint64 pid, quint64 startTicks, int fd, std::function<void()> ended)
    : mPid(pid)
    , mStartTicks(startTicks)
    , mFd(fd)
    , mEnded(std::move(ended))
{
    if (mFd >= 0) {
        mNotifier = std::make_unique<QSocketNotifier>(mFd, QSocketNotifier::Read);
        QObject::connect(mNotifier.get(), &QSocketNotifier::activated, mNotifier.get(), [this] { Ended(); });
    } else {
        mCheck = std::make_unique<QTimer>();
        mCheck->setInterval(1000);
        QObject::connect(mCheck.get(), &QTimer::timeout, mCheck.get(), [this] {
            if (!SameProcessRuns(mPid, mStartTicks)) {
                Ended();
            }
        });
        mCheck->start();
    }
}

ProcessExitWatch::~ProcessExitWatch()
{
    // The notifier must go before its descriptor is closed.
    mNotifier.reset();
    if (mFd >= 0) {
        ::close(mFd);
    }
}

void ProcessExitWatch::Ended()
{
    // A pidfd stays readable after the exit, so an enabled notifier would keep firing.
    if (mNotifier) {
        mNotifier->setEnabled(false);
    }
    if (mCheck) {
        mCheck->stop();
    }
    if (mEnded) {
        // The owner may drop this watch in the call.
        const std::function<void()> ended = std::move(mEnded);
        // A moved-from std::function has an unspecified value; clearing it keeps a second call
        // silent.
        mEnded = nullptr;
        ended();
    }
}

} // namespace Platform::Linux

#include "TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace {

int receivedSignal = 0;

sigset_t TerminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

namespace TerminationSignals {

void Block()
{
    const sigset_t set = TerminationSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool WaitFor(std::chrono::nanoseconds duration)
{
    if (receivedSignal != 0)
        return true;
    const sigset_t set = TerminationSet();
    if (duration.count() < 0)
        duration = std::chrono::nanoseconds(0);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(duration.count() / 1000000000);
    timeout.tv_nsec = static_cast<long>(duration.count() % 1000000000);
    for (;;) {
        const int signal = sigtimedwait(&set, nullptr, &timeout);
        if (signal > 0) {
            receivedSignal = signal;
            return true;
        }
        if (errno != EINTR)
            return false;
    }
}

int Received()
{
    return receivedSignal;
}

void ExitBySignal()
{
    std::signal(receivedSignal, SIG_DFL);
    const sigset_t set = TerminationSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(receivedSignal);
    std::_Exit(128 + receivedSignal);
}

} // namespace TerminationSignals

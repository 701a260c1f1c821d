/*
 * Collects signals at the tool's waits instead of through handlers. Block() must run before the
 * first wait: a blocked signal that arrives between waits stays pending and ends the next one at
 * once.
 */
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

timespec TimeoutOf(std::chrono::nanoseconds duration)
{
    // sigtimedwait rejects a negative timeout; with 0 it only polls.
    if (duration.count() < 0)
        duration = std::chrono::nanoseconds(0);
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(duration.count() / 1000000000);
    timeout.tv_nsec = static_cast<long>(duration.count() % 1000000000);
    return timeout;
}

bool IsTermination(int signal)
{
    return signal == SIGTERM || signal == SIGINT || signal == SIGHUP;
}

} // namespace

namespace TerminationSignals {

void Block()
{
    sigset_t set = TerminationSet();
    sigaddset(&set, SIGCHLD);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    // An ignored SIGCHLD, inherited from whoever started the tool, would
    // never report a halted thread.
    std::signal(SIGCHLD, SIG_DFL);
    std::signal(SIGPIPE, SIG_IGN);
}

void WaitForChildOrSignal(std::chrono::nanoseconds duration)
{
    sigset_t set = TerminationSet();
    sigaddset(&set, SIGCHLD);
    const timespec timeout = TimeoutOf(duration);
    int signal = -1;
    do {
        signal = sigtimedwait(&set, nullptr, &timeout);
    } while (signal < 0 && errno == EINTR);
    // SIGCHLD or a timeout just ends the wait. The first termination signal is kept and later ones
    // do not replace it.
    if (IsTermination(signal) && receivedSignal == 0)
        receivedSignal = signal;
}

int Received()
{
    return receivedSignal;
}

void ExitBySignal()
{
    // The default action must be back before the signal is unblocked and raised. _Exit is reached
    // only if raise returns, with 143 for SIGTERM (128 + 15).
    std::signal(receivedSignal, SIG_DFL);
    const sigset_t set = TerminationSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(receivedSignal);
    std::_Exit(128 + receivedSignal);
}

} // namespace TerminationSignals

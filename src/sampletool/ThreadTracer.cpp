#include "ThreadTracer.h"

#include "TargetProcess.h"
#include "TerminationSignals.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/ptrace.h>
#include <sys/wait.h>

ThreadTracer::ThreadTracer(pid_t pid)
    : mPid(pid)
{
}

ThreadTracer::~ThreadTracer()
{
    DetachAll();
}

int ThreadTracer::Attach()
{
    if (ptrace(PTRACE_SEIZE, mPid, nullptr, nullptr) != 0)
        return errno;
    mTracees[mPid] = Tracee{};
    AdoptNewThreads();
    return 0;
}

void ThreadTracer::Seize(pid_t tid)
{
    if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) == 0)
        mTracees[tid] = Tracee{};
}

void ThreadTracer::AdoptNewThreads()
{
    for (pid_t tid : ListProcessThreads(mPid)) {
        if (!mTracees.contains(tid))
            Seize(tid);
    }
}

void ThreadTracer::TakeStatus(pid_t tid, int status)
{
    auto found = mTracees.find(tid);
    if (found == mTracees.end())
        return;
    Tracee& tracee = found->second;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
        mTracees.erase(found);
        return;
    }
    if (!WIFSTOPPED(status))
        return;
    const int signal = WSTOPSIG(status);
    if ((status >> 16) == PTRACE_EVENT_STOP) {
        // Our own halt reports SIGTRAP; a stop signal means the process was
        // stopped by someone else and must stay so when we let go.
        tracee.state = State::Stopped;
        tracee.groupStop = signal != SIGTRAP;
        return;
    }
    // A signal on its way to the thread: pass it on untouched; the pending
    // halt follows right after.
    if (ptrace(PTRACE_CONT, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0)
        mTracees.erase(found);
}

void ThreadTracer::WaitForStops(int maxMilliseconds, bool untilTermination)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    for (;;) {
        bool pending = false;
        for (auto& [tid, tracee] : mTracees) {
            if (tracee.state == State::Stopping)
                pending = true;
        }
        if (!pending)
            return;
        int status = 0;
        const pid_t tid = waitpid(-1, &status, __WALL | WNOHANG);
        if (tid > 0) {
            TakeStatus(tid, status);
            continue;
        }
        if (tid < 0 && errno == ECHILD) {
            // Every tracee has gone.
            mTracees.clear();
            return;
        }
        const auto remaining = deadline - std::chrono::steady_clock::now();
        if (remaining <= std::chrono::nanoseconds(0) || (untilTermination && TerminationSignals::Received() != 0))
            return;
        // A halting thread raises SIGCHLD: the wait ends the moment it is
        // there, so the threads already halted are not kept waiting.
        TerminationSignals::WaitForChildOrSignal(remaining);
    }
}

void ThreadTracer::InterruptRunning()
{
    for (auto it = mTracees.begin(); it != mTracees.end();) {
        if (it->second.state == State::Running) {
            if (ptrace(PTRACE_INTERRUPT, it->first, nullptr, nullptr) != 0) {
                it = mTracees.erase(it);
                continue;
            }
            it->second.state = State::Stopping;
        }
        ++it;
    }
}

std::vector<pid_t> ThreadTracer::StopAll()
{
    InterruptRunning();
    WaitForStops(200, true);
    std::vector<pid_t> stopped;
    for (const auto& [tid, tracee] : mTracees) {
        if (tracee.state == State::Stopped)
            stopped.push_back(tid);
    }
    return stopped;
}

void ThreadTracer::ResumeAll()
{
    for (auto it = mTracees.begin(); it != mTracees.end();) {
        Tracee& tracee = it->second;
        if (tracee.state == State::Stopped) {
            const auto request = tracee.groupStop ? PTRACE_LISTEN : PTRACE_CONT;
            if (ptrace(request, it->first, nullptr, nullptr) != 0) {
                it = mTracees.erase(it);
                continue;
            }
            tracee.state = State::Running;
        }
        ++it;
    }
}

void ThreadTracer::DetachAll()
{
    if (mTracees.empty())
        return;
    // A seized thread can be let go only while halted.
    InterruptRunning();
    WaitForStops(2000, false);
    for (const auto& [tid, tracee] : mTracees) {
        if (tracee.state == State::Stopped)
            ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
    }
    // Threads still on their way to a halt are let go by the kernel when the tool exits.
    mTracees.clear();
}

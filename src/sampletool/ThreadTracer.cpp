/*
 * Keeps a small state machine for each traced thread: Interrupt() takes it from Running to
 * Stopping, a status from waitpid handed to TakeStatus() makes it Stopped, and Resume() makes it
 * Running again. A thread leaves `mTracees` when a status or a failed request shows that it is
 * gone. ptrace accepts requests only from the thread that seized the target, so all calls belong
 * on one thread of the tool. The waits rely on SIGCHLD being blocked beforehand.
 */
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
    // The process's first thread is seized on its own so that its errno can be reported. It is
    // entered in the map before the others are adopted, which keeps it from being seized twice.
    if (ptrace(PTRACE_SEIZE, mPid, nullptr, nullptr) != 0)
        return errno;
    mTracees[mPid] = Tracee{};
    AdoptNewThreads();
    return 0;
}

bool ThreadTracer::Seize(pid_t tid)
{
    if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0)
        return false;
    mTracees[tid] = Tracee{};
    return true;
}

std::vector<pid_t> ThreadTracer::AdoptNewThreads()
{
    std::vector<pid_t> adopted;
    // A thread that cannot be seized, perhaps because it has just ended, is passed over. It is
    // tried again at the next call if it is still listed.
    for (pid_t tid : ListProcessThreads(mPid)) {
        if (!mTracees.contains(tid) && Seize(tid))
            adopted.push_back(tid);
    }
    return adopted;
}

// Answers a copy, so a caller may walk it while Interrupt() or Resume() erases entries from the
// map.
std::vector<pid_t> ThreadTracer::Threads() const
{
    std::vector<pid_t> threads;
    threads.reserve(mTracees.size());
    for (const auto& [tid, tracee] : mTracees)
        threads.push_back(tid);
    return threads;
}

ThreadTracer::Change ThreadTracer::TakeStatus(pid_t tid, int status)
{
    auto found = mTracees.find(tid);
    if (found == mTracees.end())
        return Change::None;
    Tracee& tracee = found->second;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
        mTracees.erase(found);
        return Change::Gone;
    }
    if (!WIFSTOPPED(status))
        return Change::None;
    const int signal = WSTOPSIG(status);
    // The bits above 16 hold the ptrace event. The tool's own halt arrives as 0x80057f: event
    // 0x80, signal 5 (SIGTRAP). A stop by SIGSTOP has the same event with signal 19 and sets
    // `groupStop`.
    if ((status >> 16) == PTRACE_EVENT_STOP) {
        // Our own halt reports SIGTRAP; a stop signal means the process was
        // stopped by someone else and must stay so when we let go.
        tracee.state = State::Stopped;
        tracee.groupStop = signal != SIGTRAP;
        return Change::Halted;
    }
    // A signal on its way to the thread: pass it on untouched; a pending
    // halt follows right after.
    if (ptrace(PTRACE_CONT, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) {
        mTracees.erase(found);
        return Change::Gone;
    }
    return Change::None;
}

bool ThreadTracer::Interrupt(pid_t tid)
{
    auto found = mTracees.find(tid);
    if (found == mTracees.end())
        return false;
    // A thread still in Stopping from an earlier call has a halt on its way, so it is not
    // interrupted again, only waited for.
    if (found->second.state == State::Running) {
        if (ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0) {
            mTracees.erase(found);
            return false;
        }
        found->second.state = State::Stopping;
    }
    return true;
}

void ThreadTracer::Resume(pid_t tid)
{
    auto found = mTracees.find(tid);
    if (found == mTracees.end() || found->second.state != State::Stopped)
        return;
    // PTRACE_CONT would set a thread running although its process is stopped. PTRACE_LISTEN leaves
    // it stopped yet still able to report, so a later SIGCONT shows up as a new halt with SIGTRAP,
    // and it is then continued normally.
    const auto request = found->second.groupStop ? PTRACE_LISTEN : PTRACE_CONT;
    if (ptrace(request, tid, nullptr, nullptr) != 0) {
        mTracees.erase(found);
        return;
    }
    found->second.state = State::Running;
}

std::vector<pid_t> ThreadTracer::ReadEach(const std::vector<pid_t>& threads, const std::function<bool(pid_t)>& read)
{
    std::vector<pid_t> pending;
    for (pid_t tid : threads) {
        if (Interrupt(tid))
            pending.push_back(tid);
    }
    std::vector<pid_t> done;
    // One deadline serves the whole batch, counted from when all threads have been asked to halt.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!pending.empty()) {
        // Each thread is asked for by its own id: a wait for any child
        // would look at every thread of the process each time.
        bool changed = false;
        for (size_t i = 0; i < pending.size();) {
            const pid_t tid = pending[i];
            int status = 0;
            // __WALL is needed to wait for threads as well as processes. A result of 0 means that
            // this thread has nothing to report yet.
            const pid_t result = waitpid(tid, &status, __WALL | WNOHANG);
            Change change = Change::None;
            if (result == tid) {
                change = TakeStatus(tid, status);
                changed = true;
            } else if (result < 0 && errno == ECHILD) {
                mTracees.erase(tid);
                change = Change::Gone;
            }
            if (change == Change::None) {
                ++i;
                continue;
            }
            if (change == Change::Halted) {
                // The read must come before Resume(), which runs whatever the read answered.
                if (read(tid))
                    done.push_back(tid);
                Resume(tid);
            }
            // The last entry fills the gap and `i` stays put, so the moved thread is looked at
            // next: with 7, 8, 9 pending and 7 done, the list becomes 9, 8.
            pending[i] = pending.back();
            pending.pop_back();
        }
        // After any status another round follows without sleeping, since a thread whose signal was
        // passed on may halt right away.
        if (pending.empty() || changed)
            continue;
        const auto remaining = deadline - std::chrono::steady_clock::now();
        if (remaining <= std::chrono::nanoseconds(0) || TerminationSignals::Received() != 0)
            break;
        // A halting thread raises SIGCHLD: the wait ends the moment it is there.
        TerminationSignals::WaitForChildOrSignal(remaining);
    }
    return done;
}

void ThreadTracer::HandleEvents()
{
    for (;;) {
        int status = 0;
        // Loops until nothing is left to collect, because several halts can be merged into a
        // single SIGCHLD.
        const pid_t tid = waitpid(-1, &status, __WALL | WNOHANG);
        if (tid < 0 && errno == ECHILD)
            mTracees.clear();
        if (tid <= 0)
            return;
        if (TakeStatus(tid, status) == Change::Halted)
            Resume(tid);
    }
}

void ThreadTracer::WaitForStops(int maxMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    for (;;) {
        bool pending = false;
        for (const auto& [tid, tracee] : mTracees) {
            if (tracee.state == State::Stopping)
                pending = true;
        }
        if (!pending)
            return;
        int status = 0;
        const pid_t tid = waitpid(-1, &status, __WALL | WNOHANG);
        if (tid > 0) {
            // Unlike in HandleEvents(), a halted thread is not resumed here: DetachAll() needs it
            // halted.
            TakeStatus(tid, status);
            continue;
        }
        if (tid < 0 && errno == ECHILD) {
            mTracees.clear();
            return;
        }
        const auto remaining = deadline - std::chrono::steady_clock::now();
        if (remaining <= std::chrono::nanoseconds(0))
            return;
        TerminationSignals::WaitForChildOrSignal(remaining);
    }
}

void ThreadTracer::DetachAll()
{
    // Makes a second call harmless, such as the destructor's after an explicit one.
    if (mTracees.empty())
        return;
    // A seized thread can be let go only while halted.
    for (pid_t tid : Threads())
        Interrupt(tid);
    WaitForStops(2000);
    for (const auto& [tid, tracee] : mTracees) {
        if (tracee.state == State::Stopped)
            ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
    }
    // Threads still on their way to a halt are let go by the kernel when the tool exits.
    mTracees.clear();
}

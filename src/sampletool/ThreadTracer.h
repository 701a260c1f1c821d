#pragma once

// Holds every thread of one process under ptrace (seized, so nothing stops
// until asked). A sample halts each thread on its own, reads it and lets it
// go at once, so the other threads keep running meanwhile. Whatever
// happens, the destructor lets every thread go.
#include <functional>
#include <map>
#include <sys/types.h>
#include <vector>

class ThreadTracer {
public:
    explicit ThreadTracer(pid_t pid);
    ~ThreadTracer();
    ThreadTracer(const ThreadTracer&) = delete;
    ThreadTracer& operator=(const ThreadTracer&) = delete;

    // Seizes the threads there are now: 0, or the errno of seizing the process itself.
    int Attach();
    // Seizes threads started since the last call and answers them.
    std::vector<pid_t> AdoptNewThreads();
    // Halts each of `threads`, calls `read` with each the moment it is
    // halted and lets it run again right after. Answers the threads for
    // which `read` answered true. A thread that takes too long to halt is
    // left out, and let go when its halt arrives.
    std::vector<pid_t> ReadEach(const std::vector<pid_t>& threads, const std::function<bool(pid_t)>& read);
    // Lets go at once every thread that halted on its own: a signal on its
    // way to it, or a stop of the whole process.
    void HandleEvents();
    void DetachAll();
    bool HasThreads() const { return !mTracees.empty(); }
    std::vector<pid_t> Threads() const;

private:
    enum class State { Running, Stopping, Stopped };
    enum class Change { None, Gone, Halted };
    struct Tracee {
        State state = State::Running;
        bool groupStop = false;
    };

    bool Seize(pid_t tid);
    Change TakeStatus(pid_t tid, int status);
    bool Interrupt(pid_t tid);
    void Resume(pid_t tid);
    // Collects halts of interrupted threads for up to about `maxMilliseconds`.
    void WaitForStops(int maxMilliseconds);

    pid_t mPid;
    std::map<pid_t, Tracee> mTracees;
};

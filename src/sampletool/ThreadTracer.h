#pragma once

// Holds every thread of one process under ptrace (seized, so nothing stops
// until asked), halts them together for a sample and lets them go again.
// Whatever happens, the destructor lets every thread go.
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
    // Seizes threads started since the last call.
    void AdoptNewThreads();
    // Halts every thread; answers those that are halted now. Threads that
    // take too long are skipped and looked at again on the next call.
    std::vector<pid_t> StopAll();
    void ResumeAll();
    void DetachAll();
    bool HasThreads() const { return !mTracees.empty(); }

private:
    enum class State { Running, Stopping, Stopped };
    struct Tracee {
        State state = State::Running;
        bool groupStop = false;
    };

    void Seize(pid_t tid);
    void TakeStatus(pid_t tid, int status);
    void InterruptRunning();
    // Collects halts for up to about `maxMilliseconds`.
    void WaitForStops(int maxMilliseconds, bool untilTermination);

    pid_t mPid;
    std::map<pid_t, Tracee> mTracees;
};

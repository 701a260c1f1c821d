#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>

namespace Platform::Linux {

// Tells once, on the main thread, that one process has ended: through its
// pidfd, or by a check of its start time each second where the kernel has
// no process descriptors. A process that has ended or whose pid another
// process holds by now gets no watch.
class ProcessExitWatch {
public:
    // None when the process with that start time (clock ticks after boot)
    // no longer runs.
    static std::unique_ptr<ProcessExitWatch> Open(qint64 pid, quint64 startTicks, std::function<void()> ended);
    ~ProcessExitWatch();
    ProcessExitWatch(const ProcessExitWatch&) = delete;
    ProcessExitWatch& operator=(const ProcessExitWatch&) = delete;

private:
    ProcessExitWatch(qint64 pid, quint64 startTicks, int fd, std::function<void()> ended);
    void Ended();

    qint64 mPid;
    quint64 mStartTicks;
    int mFd;
    std::function<void()> mEnded;
    std::unique_ptr<QSocketNotifier> mNotifier;
    std::unique_ptr<QTimer> mCheck;
};

} // namespace Platform::Linux

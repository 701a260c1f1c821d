/*
 * Checks that KillExternal leaves a thread that was never started alone, and that it brings a
 * paused one to its end.
 */
#include "foundation/RunningProgram.h"
#include "foundation/WorkerThread.h"
#include "support/EventLoop.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A worker that pauses once, then works until it is asked to stop.
class PausingThread : public WorkerThread {
public:
    // Atomic because the worker thread writes it and the test's thread reads it.
    std::atomic<bool> SawStop{false};

protected:
    void Run() override
    {
        PauseForReason(3);
        while (!IsStopRequested()) {
            QThread::msleep(1);
        }
        SawStop = true;
    }
};

TEST(GlobalMethodsKillExternal, StopsRunningAndPausedThreadsOnly)
{
    PausingThread idle;
    RunningProgram::KillExternal(idle); // never started: nothing happens
    EXPECT_FALSE(idle.IsStopRequested());

    PausingThread paused;
    paused.Start();
    // The stop has to arrive during the pause; SawStop then shows that the worker woke, left its
    // loop and ended by itself.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return paused.ThreadState() == WorkerThread::States::Paused; }));
    RunningProgram::KillExternal(paused);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return paused.isFinished(); }));
    EXPECT_TRUE(paused.SawStop);
}

} // namespace

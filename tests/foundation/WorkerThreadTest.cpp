#include "foundation/WorkerThread.h"
#include "core/DebugLog.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace {

using States = WorkerThread::States;

// A worker whose work and clock the test sets.
class ScriptedThread : public WorkerThread {
public:
    std::function<void(ScriptedThread&)> Work;
    std::atomic<double> Clock{-1}; // microseconds; below 0: the real clock
    std::atomic<int> Step{0};

    using WorkerThread::PauseForReason;
    using WorkerThread::RequestGUIUpdate;

protected:
    void Run() override
    {
        if (Work) {
            Work(*this);
        }
    }
    double Microseconds() const override { return Clock >= 0 ? Clock.load() : WorkerThread::Microseconds(); }
};

// An owner's poll tick: serves a pause that is not handled yet.
struct Owner {
    QList<QPair<qint64, int>> Served; // reason and the thread's step at each pause

    void Tick(ScriptedThread& thread)
    {
        if (thread.ThreadState() != States::Paused || thread.PauseReasonFinished) {
            return;
        }
        Served.append({thread.PauseReason, thread.Step.load()});
        thread.PauseReasonFinished = true;
        thread.Resume();
    }

    bool ServeUntilEnd(ScriptedThread& thread, int ms = 5000)
    {
        return TestSupport::WaitUntil(
            [&] {
                Tick(thread);
                return thread.ThreadState() == States::NotRunning && thread.isFinished();
            },
            ms);
    }
};

bool LogHas(const QString& line)
{
    return DebugLogging::LogLines().contains(line);
}

class WorkerThreadTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLogging::ClearDebugLog(); }
};

TEST_F(WorkerThreadTest, UnforcedUpdatesPauseAtMostOncePer250ms)
{
    ScriptedThread thread;
    thread.Work = [](ScriptedThread& t) {
        const double start = 5e6;
        t.Clock = start;
        t.Step = 1;
        t.RequestGUIUpdate(false); // the first one always pauses
        t.Step = 2;
        t.Clock = start + 100000;
        t.RequestGUIUpdate(false);
        t.Step = 3;
        t.Clock = start + 250000; // exactly 250 ms: not yet
        t.RequestGUIUpdate(false);
        t.Step = 4;
        t.Clock = start + 250001;
        t.RequestGUIUpdate(false);
        t.Step = 5;
        t.RequestGUIUpdate(true); // forced: always, and it records the time
        t.Step = 6;
        t.Clock = start + 250002;
        t.RequestGUIUpdate(false);
    };
    Owner owner;
    thread.Start();
    ASSERT_TRUE(owner.ServeUntilEnd(thread));
    const QList<QPair<qint64, int>> expected = {{-1, 1}, {-1, 4}, {-1, 5}};
    EXPECT_EQ(owner.Served, expected);
    EXPECT_TRUE(thread.GUIUpdatePending);
    EXPECT_TRUE(thread.Finished);
    EXPECT_TRUE(LogHas("A background task paused for its window, reason -1"));
}

TEST_F(WorkerThreadTest, APauseWaitsForTheOwnerAndAHandledPauseIsNotServedTwice)
{
    ScriptedThread thread;
    EXPECT_TRUE(thread.Fresh);
    thread.Work = [](ScriptedThread& t) {
        t.LastMajorStatus = QStringLiteral("Collecting");
        t.PauseForReason(7);
    };
    thread.Start();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == States::Paused; }));
    EXPECT_FALSE(thread.Fresh);
    EXPECT_EQ(thread.PauseReason, 7);
    EXPECT_FALSE(thread.PauseReasonFinished);
    EXPECT_EQ(thread.LastMajorStatus, "Collecting");
    TestSupport::Spin(50);
    EXPECT_EQ(thread.ThreadState(), States::Paused) << "only the owner ends a pause";
    EXPECT_FALSE(thread.Finished);

    Owner owner;
    ASSERT_TRUE(owner.ServeUntilEnd(thread));
    EXPECT_EQ(owner.Served.size(), 1);
    EXPECT_TRUE(thread.Finished);
    EXPECT_TRUE(LogHas("A background task paused for its window, reason 7"));
}

TEST_F(WorkerThreadTest, OnlyTheRunningThreadItselfMayPause)
{
    ScriptedThread thread;
    EXPECT_FALSE(thread.PauseForReason(3)) << "not running";
    EXPECT_TRUE(LogHas("A background task could not pause: it was not running, or another thread asked."));
    EXPECT_EQ(thread.PauseReason, 0);

    thread.Work = [](ScriptedThread& t) {
        while (!t.IsStopRequested()) {
            QThread::msleep(1);
        }
    };
    thread.Start();
    DebugLogging::ClearDebugLog();
    EXPECT_FALSE(thread.PauseForReason(3)) << "called from another thread";
    EXPECT_TRUE(LogHas("A background task could not pause: it was not running, or another thread asked."));
    EXPECT_EQ(thread.ThreadState(), States::Running);
    thread.Stop();
    EXPECT_TRUE(thread.wait(5000));
}

TEST_F(WorkerThreadTest, StopEndsARunningPausedOrSleepingThreadWithoutTerminating)
{
    constexpr int kHangGuardMs = 20000;
    struct Case {
        const char* name;
        std::function<void(ScriptedThread&)> work;
        States waitFor;
    };
    const std::vector<Case> cases = {
        {"running",
         [](ScriptedThread& t) {
             while (!t.IsStopRequested()) {
                 QThread::msleep(1);
             }
         },
         States::Running},
        {"paused",
         [](ScriptedThread& t) {
             while (!t.IsStopRequested()) {
                 t.PauseForReason(1);
             }
         },
         States::Paused},
        {"sleeping", [](ScriptedThread& t) { t.Sleep(60000); }, States::Sleeping},
    };
    for (const Case& c : cases) {
        ScriptedThread thread;
        thread.Work = c.work;
        thread.Start();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == c.waitFor; })) << c.name;
        thread.Stop();
        // Only a guard against a hang: a pause Stop did not end outlasts it.
        EXPECT_TRUE(thread.wait(kHangGuardMs)) << c.name;
        EXPECT_EQ(thread.ThreadState(), States::NotRunning) << c.name;
        EXPECT_TRUE(thread.Finished) << c.name << ": the work returned normally";
    }
}

TEST_F(WorkerThreadTest, ResumeWakesASleepingThreadEarly)
{
    ScriptedThread thread;
    thread.Work = [](ScriptedThread& t) { t.Sleep(60000); };
    thread.Start();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == States::Sleeping; }));
    thread.Resume();
    EXPECT_TRUE(thread.wait(2000));
    EXPECT_TRUE(thread.Finished);
}

TEST_F(WorkerThreadTest, DestroyingARunningThreadStopsItsWork)
{
    std::atomic<bool> returned{false};
    {
        ScriptedThread thread;
        thread.Work = [&returned](ScriptedThread& t) {
            while (!t.IsStopRequested()) {
                t.PauseForReason(2);
            }
            returned = true;
        };
        thread.Start();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == States::Paused; }));
    }
    EXPECT_TRUE(returned);
}

TEST_F(WorkerThreadTest, EndsWithFinishedOnlyWhenTheWorkReturnsNormally)
{
    ScriptedThread empty;
    empty.Start();
    ASSERT_TRUE(empty.wait(2000));
    EXPECT_TRUE(empty.Finished);
    EXPECT_FALSE(empty.Fresh);

    ScriptedThread failing;
    failing.Work = [](ScriptedThread&) { throw std::runtime_error("disk gone"); };
    failing.Start();
    ASSERT_TRUE(failing.wait(2000));
    EXPECT_FALSE(failing.Finished);
    EXPECT_EQ(failing.ThreadState(), States::NotRunning);
    EXPECT_TRUE(LogHas("A background task ended with an error: disk gone"));
}

TEST_F(WorkerThreadTest, ASearchPauseEndsAtOnceWithNoResults)
{
    constexpr qint64 kSearch = 42;
    ScriptedThread thread;
    thread.Work = [](ScriptedThread& t) {
        t.SearchQuery = QStringLiteral("name ends with .crash");
        t.PauseForReason(kSearch);
    };
    thread.Start();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == States::Paused; }));
    thread.HandlePausedSearch(QFileInfo());
    EXPECT_TRUE(thread.SearchBegan);
    EXPECT_TRUE(thread.PauseReasonFinished);
    ASSERT_TRUE(thread.wait(2000));
    EXPECT_TRUE(thread.SearchResults.isEmpty());
    EXPECT_TRUE(thread.Finished);
}

} // namespace

/*
 * Tests the life of a WorkerThread from the thread that owns it: start, pause, sleep, stop, end
 * and destruction. The work is a function set on a ScriptedThread. Where pauses must be served, an
 * Owner receives the queued PausedForReason and Ended signals, records them, and answers a pause
 * by setting PauseReasonFinished and calling Resume. Test and worker share the thread's public
 * fields, so the test reads what the work wrote while the worker is paused or after it has ended.
 */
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

    // The work reads Work and Clock: it ends before they go.
    ~ScriptedThread() override { StopAndWait(); }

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

// An owner as the program's are: told of each pause and of the end by
// queued signals on its own thread, with no timer. It serves a pause at once
// unless it holds them; a held pause is served by ServeHeld.
class Owner : public QObject {
public:
    explicit Owner(ScriptedThread& thread, bool hold = false)
        : mThread(thread)
        , mHold(hold)
    {
        // Queued slots run only when the owner's thread turns its event loop, so Paused and Ended
        // are called during the waits and not between two plain lines of a test.
        connect(&thread, &WorkerThread::PausedForReason, this, &Owner::Paused, Qt::QueuedConnection);
        connect(&thread, &WorkerThread::Ended, this, &Owner::Ended, Qt::QueuedConnection);
    }

    QList<QPair<qint64, int>> Served; // reason and the thread's step at each pause
    QStringList Events;
    bool OffItsThread = false; // a signal reached the owner on another thread

    void ServeHeld()
    {
        // A pause is served once: a second call finds the flag set, and neither records nor
        // resumes anything.
        if (mThread.PauseReasonFinished) {
            return;
        }
        // Reason and step are read before Resume, while the worker stands still; afterwards it may
        // already have reached another pause.
        Served.append({mThread.PauseReason, mThread.Step.load()});
        mThread.PauseReasonFinished = true;
        mThread.Resume();
        Events.append(QStringLiteral("resume"));
    }

    bool WaitForEnd(int ms = 5000)
    {
        return TestSupport::WaitUntil([&] { return Events.contains(QStringLiteral("end")); }, ms);
    }
    bool WaitForPause(int ms = 5000)
    {
        return TestSupport::WaitUntil([&] { return !Events.filter(QStringLiteral("pause")).isEmpty(); }, ms);
    }

private:
    void Paused(qint64 reason)
    {
        // Once true it stays true, so a single stray delivery still shows at the end of the test.
        OffItsThread = OffItsThread || QThread::currentThread() != thread();
        Events.append(QStringLiteral("pause %1").arg(reason));
        if (!mHold) {
            ServeHeld();
        }
    }
    void Ended()
    {
        OffItsThread = OffItsThread || QThread::currentThread() != thread();
        Events.append(QStringLiteral("end"));
    }

    ScriptedThread& mThread;
    bool mHold = false;
};

// Waits for the end of the work; the state lock taken after the wait shows
// the thread sanitizer that the work's writes come first (the wait orders
// them inside Qt, where it cannot see).
bool Ends(WorkerThread& thread, int ms)
{
    return thread.wait(ms) && thread.ThreadState() == States::NotRunning;
}

bool LogHas(const QString& line)
{
    return DebugLogging::LogLines().contains(line);
}

class WorkerThreadTest : public ::testing::Test {
protected:
    // The log is shared by the tests. Without this, LogHas could match a line left by an earlier
    // one.
    void SetUp() override { DebugLogging::ClearDebugLog(); }
};

TEST_F(WorkerThreadTest, UnforcedUpdatesPauseAtMostOncePer250ms)
{
    ScriptedThread thread;
    thread.Work = [](ScriptedThread& t) {
        // The clock counts microseconds, so 250 ms is 250000. After the pause at 5000000, the
        // requests at 5100000 and 5250000 come too early and the one at 5250001 pauses. The forced
        // request at that same instant restarts the interval, which is why 5250002 is refused.
        // That leaves pauses at steps 1, 4 and 5.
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
    // The owner connects before Start, so the first pause cannot be missed. Declared after the
    // thread, it is destroyed first, and the thread it refers to outlives it.
    Owner owner(thread);
    thread.Start();
    ASSERT_TRUE(owner.WaitForEnd());
    const QList<QPair<qint64, int>> expected = {{-1, 1}, {-1, 4}, {-1, 5}};
    EXPECT_EQ(owner.Served, expected);
    // The last request came 1 microsecond after the forced one and did not pause; it stays noted
    // as pending.
    EXPECT_TRUE(thread.GUIUpdatePending);
    EXPECT_TRUE(thread.Finished);
    EXPECT_TRUE(LogHas("A background task paused for its window, reason -1"));
}

TEST_F(WorkerThreadTest, APauseWaitsForTheOwnerAndAHandledPauseIsNotServedTwice)
{
    ScriptedThread thread;
    // Fresh holds before the start and is gone by the first pause.
    EXPECT_TRUE(thread.Fresh);
    thread.Work = [](ScriptedThread& t) {
        t.LastMajorStatus = QStringLiteral("Collecting");
        t.PauseForReason(7);
    };
    Owner owner(thread, true);
    thread.Start();
    ASSERT_TRUE(owner.WaitForPause());
    EXPECT_EQ(thread.ThreadState(), States::Paused);
    EXPECT_FALSE(thread.Fresh);
    EXPECT_EQ(thread.PauseReason, 7);
    EXPECT_FALSE(thread.PauseReasonFinished);
    EXPECT_EQ(thread.LastMajorStatus, "Collecting");
    // Fifty milliseconds with no answer give the worker time to run on by itself, which it must
    // not do.
    TestSupport::Spin(50);
    EXPECT_EQ(thread.ThreadState(), States::Paused) << "only the owner ends a pause";
    EXPECT_FALSE(thread.Finished);

    owner.ServeHeld();
    owner.ServeHeld(); // before the thread runs on: the pause is handled already
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.Served.size(), 1);
    EXPECT_TRUE(thread.Finished);
    EXPECT_TRUE(LogHas("A background task paused for its window, reason 7"));
}

TEST_F(WorkerThreadTest, TheOwnerIsToldOfAPauseAndOfTheEndInOrderOnItsOwnThread)
{
    ScriptedThread thread;
    thread.Work = [](ScriptedThread& t) {
        t.Step = 1;
        t.RequestGUIUpdate(true);
        t.Step = 2;
        t.LastMajorStatus = QStringLiteral("done");
    };
    Owner owner(thread);
    thread.Start();
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.Events, (QStringList{QStringLiteral("pause -1"), QStringLiteral("resume"), QStringLiteral("end")}));
    // Step 1 shows that the worker stood still at its request; 2 would mean it ran on before it
    // was served.
    EXPECT_EQ(owner.Served, (QList<QPair<qint64, int>>{{WorkerThread::kPauseReasonUpdate, 1}}));
    EXPECT_FALSE(owner.OffItsThread);
    // What the work wrote before it ended is there when the owner hears of the end.
    EXPECT_EQ(thread.LastMajorStatus, QStringLiteral("done"));
    EXPECT_TRUE(thread.Finished);
    EXPECT_EQ(thread.ThreadState(), States::NotRunning);
}

TEST_F(WorkerThreadTest, AStopWhileTheOwnerHoldsAPauseEndsTheThread)
{
    ScriptedThread thread;
    thread.Work = [](ScriptedThread& t) {
        t.PauseForReason(5);
        // PauseForReason has to return on a stop, and the request must be visible by then. Step 2
        // records that; 1 would mean that something else ended the pause.
        t.Step = t.IsStopRequested() ? 2 : 1;
    };
    Owner owner(thread, true);
    thread.Start();
    ASSERT_TRUE(owner.WaitForPause());
    thread.Stop();
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.Events, (QStringList{QStringLiteral("pause 5"), QStringLiteral("end")}));
    EXPECT_EQ(thread.Step, 2) << "the pause ended with the stop";
    EXPECT_FALSE(thread.PauseReasonFinished) << "nobody served it";
    EXPECT_EQ(thread.ThreadState(), States::NotRunning);
}

TEST_F(WorkerThreadTest, OnlyTheRunningThreadItselfMayPause)
{
    ScriptedThread thread;
    EXPECT_FALSE(thread.PauseForReason(3)) << "not running";
    EXPECT_TRUE(LogHas("A background task could not pause: it was not running, or another thread asked."));
    // A refused pause leaves the reason at its starting value.
    EXPECT_EQ(thread.PauseReason, 0);

    thread.Work = [](ScriptedThread& t) {
        while (!t.IsStopRequested()) {
            QThread::msleep(1);
        }
    };
    thread.Start();
    // The refusal before the start logged the same sentence, so the log is emptied to make the
    // next check prove the second refusal.
    DebugLogging::ClearDebugLog();
    EXPECT_FALSE(thread.PauseForReason(3)) << "called from another thread";
    EXPECT_TRUE(LogHas("A background task could not pause: it was not running, or another thread asked."));
    EXPECT_EQ(thread.ThreadState(), States::Running);
    thread.Stop();
    EXPECT_TRUE(Ends(thread, 5000));
}

TEST_F(WorkerThreadTest, StopEndsARunningPausedOrSleepingThreadWithoutTerminating)
{
    constexpr int kHangGuardMs = 20000;
    struct Case {
        const char* name;
        std::function<void(ScriptedThread&)> work;
        States waitFor;
    };
    // No work here ends by itself in the time allowed: the loops go on, or pause again, until a
    // stop is requested, and the sleep of 60000 ms is three times the guard of 20000 ms.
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
        // Stop has to meet the thread in the state under test, so that state is awaited first.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return thread.ThreadState() == c.waitFor; })) << c.name;
        thread.Stop();
        // Only a guard against a hang: a pause Stop did not end outlasts it.
        EXPECT_TRUE(Ends(thread, kHangGuardMs)) << c.name;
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
    // No stop is requested: the work returns because Sleep does, far short of its 60 seconds.
    thread.Resume();
    EXPECT_TRUE(Ends(thread, 2000));
    EXPECT_TRUE(thread.Finished);
}

TEST_F(WorkerThreadTest, DestroyingARunningThreadStopsItsWork)
{
    // Lives outside the block because the work writes it while the thread is being destroyed at
    // the closing brace. It is sure to be true afterwards only if the destructor waited for the
    // work to return.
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
    // With no Work set, Run returns at once, and that counts as a normal end.
    ScriptedThread empty;
    empty.Start();
    ASSERT_TRUE(Ends(empty, 2000));
    EXPECT_TRUE(empty.Finished);
    EXPECT_FALSE(empty.Fresh);

    ScriptedThread failing;
    // The exception must not leave the thread: its text goes to the log, the state becomes
    // NotRunning, and Finished stays false to tell this end from a normal one.
    failing.Work = [](ScriptedThread&) { throw std::runtime_error("disk gone"); };
    failing.Start();
    ASSERT_TRUE(Ends(failing, 2000));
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
    // The test's own thread plays the owner here. This call alone has to mark the pause finished
    // and let the worker run on, since no Resume follows.
    thread.HandlePausedSearch(QFileInfo());
    EXPECT_TRUE(thread.SearchBegan);
    EXPECT_TRUE(thread.PauseReasonFinished);
    ASSERT_TRUE(Ends(thread, 2000));
    EXPECT_TRUE(thread.SearchResults.isEmpty());
    EXPECT_TRUE(thread.Finished);
}

} // namespace

/*
 * Follows a debug line from the logging call to the list window. A line goes into a kept list,
 * newest first, and to the system log; once the update timer exists it also waits there, oldest
 * first, until delivery adds it to an open window. A window takes its first rows from the kept
 * list, so many tests check that a line arriving by both routes shows once. The log, timer and
 * windows are shared by the whole process, so the fixture clears them around each test, and the
 * tests of delivery call CreateDebugLogTimer before logging the lines to be delivered.
 */
#include "core/DebugLog.h"
#include "bugreporter/DebugLogListWindow.h"
#include "controls/sidebarlistbox/SidebarListbox.h"
#include "core/DebugLogTesting.h"
#include "core/TimerUpdateDebugLog.h"
#include "platform/SystemLog.h"
#include "platform/sim/SimSystemLog.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugLogTesting::Reset();
        // A new simulated log for each test, so Lines() holds only what that test wrote.
        Platform::ServiceSlot<Platform::SystemLog>::Install(std::make_unique<Platform::Sim::SimSystemLog>());
    }
    void TearDown() override
    {
        // topLevelWidgets returns its own list, so the deletions don't change the list being
        // walked. A window left open here would be found by FindOpen in the next test.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            delete w;
        }
        DebugLogTesting::Reset();
    }
    // The cast holds only because SetUp installs a SimSystemLog in this slot.
    Platform::Sim::SimSystemLog& SystemLog() { return static_cast<Platform::Sim::SimSystemLog&>(Platform::Log()); }
};

TEST_F(DebugLogTest, CapIsCutBeforeInsertSoTheListPeaksAtOneMore)
{
    // Fills the list exactly to the cap, so the oldest line, "0", is still there.
    for (int i = 0; i < DebugLogging::kDebugLogKeep; ++i) {
        DebugLogging::LogDebugLine(QString::number(i));
    }
    ASSERT_EQ(DebugLogging::LogLines().size(), 10000);

    // The trim runs before the insert and finds 10000 lines, none over the cap; the insert then
    // makes 10001 and "0" stays.
    DebugLogging::LogDebugLine(QStringLiteral("new"));
    QStringList log = DebugLogging::LogLines();
    EXPECT_EQ(log.size(), 10001);
    EXPECT_EQ(log.first(), "new");
    EXPECT_EQ(log.last(), "0");

    // Now the trim cuts 10001 back to 10000 by dropping "0", and the insert brings the count to
    // 10001 again.
    DebugLogging::LogDebugLine(QStringLiteral("newer"));
    log = DebugLogging::LogLines();
    EXPECT_EQ(log.size(), 10001);
    EXPECT_EQ(log.first(), "newer");
    EXPECT_EQ(log.last(), "1"); // the entry that was last is gone
}

TEST_F(DebugLogTest, LinesAreKeptExactlyAndReachTheSystemLog)
{
    // An empty line must be stored as an entry of its own, not skipped. QString compares null and
    // empty as equal, so either form passes.
    DebugLogging::LogDebugLine(QString());
    DebugLogging::LogDebugLine(QStringLiteral("two\nlines %s %n"));
    // The two lists run in opposite directions: LogLines is newest first, the system log is in
    // order of writing. The %s and %n would come out changed if the text were used as a format
    // string.
    EXPECT_EQ(DebugLogging::LogLines(), QStringList({QStringLiteral("two\nlines %s %n"), QString()}));
    EXPECT_EQ(SystemLog().Lines(), QStringList({QString(), QStringLiteral("two\nlines %s %n")}));
}

TEST_F(DebugLogTest, ABurstReachesTheOpenWindowInOrderAndOnce)
{
    // With no timer yet, this line goes only to the kept list; the window shows it because it
    // reads that list on opening.
    DebugLogging::LogDebugLine(QStringLiteral("before the timer"));
    DebugLogging::CreateDebugLogTimer();
    DebugLogOpener::DebugLogShow();
    DebugLogListWindow* window = DebugLogListWindow::FindOpen();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->lstLog()->RowCount(), 1);

    DebugLogging::LogDebugLine(QStringLiteral("a"));
    DebugLogging::LogDebugLine(QStringLiteral("b"));
    DebugLogging::LogDebugLine(QStringLiteral("c"));

    // Waiting runs the event loop, which the timer needs to fire. All three lines should be out
    // when it goes inactive.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !DebugLogging::tmrUpdateDebugLog()->isActive(); }));
    ASSERT_EQ(window->lstLog()->RowCount(), 4);
    EXPECT_EQ(window->lstLog()->CellTextAt(0, 0), "c");
    EXPECT_EQ(window->lstLog()->CellTextAt(1, 0), "b");
    EXPECT_EQ(window->lstLog()->CellTextAt(2, 0), "a");
    EXPECT_EQ(window->lstLog()->CellTextAt(3, 0), "before the timer");
    EXPECT_TRUE(DebugLogging::tmrUpdateDebugLog()->NewLines().isEmpty());
}

// On a controlled clock: each line restarts a 100 ms wait for a quiet spell,
// but the wait never reaches past 1 s after the first line waiting, so a
// line every 50 ms still arrives.
TEST_F(DebugLogTest, DeliveryWaitsForAQuietSpellButNeverMoreThanASecond)
{
    DebugLogging::CreateDebugLogTimer();
    TimerUpdateDebugLog* timer = DebugLogging::tmrUpdateDebugLog();
    qint64 now = 5000;
    // The clock reads now by reference, so assigning to now moves the timer's time.
    timer->SetClock([&now] { return now; });
    const struct {
        qint64 at;
        int delay;
    } steps[] = {{5000, 100}, {5050, 100}, {5900, 100}, {5950, 50}, {5990, 10}, {6000, 0}, {6400, 0}};
    for (const auto& step : steps) {
        now = step.at;
        DebugLogging::LogDebugLine(QString::number(step.at));
        EXPECT_EQ(timer->DelayForNextDelivery(), step.delay) << step.at;
    }
    // Delivers by hand, since no event loop runs here. This empties the queue, so the line at 6450
    // counts as a first one and gets the full 100 instead of 0.
    timer->Action();

    // The next line starts a fresh wait.
    now = 6450;
    DebugLogging::LogDebugLine(QStringLiteral("later"));
    EXPECT_EQ(timer->DelayForNextDelivery(), 100);
    EXPECT_EQ(timer->NewLines(), QStringList{QStringLiteral("later")});
}

TEST_F(DebugLogTest, AWindowOpenedWhileALineWaitsShowsItOnce)
{
    DebugLogging::CreateDebugLogTimer();
    DebugLogging::LogDebugLine(QStringLiteral("x"));
    ASSERT_TRUE(DebugLogging::tmrUpdateDebugLog()->isActive());

    // The line is now in both the kept list and the timer's queue. The window shows it from the
    // list, and the delivery that follows must not add it again.
    DebugLogOpener::DebugLogShow();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return !DebugLogging::tmrUpdateDebugLog()->isActive(); }));
    // Leaves time for a second, unwanted row to turn up before counting.
    TestSupport::Spin(20);

    ASSERT_EQ(DebugLogListWindow::FindOpen()->lstLog()->RowCount(), 1);
    EXPECT_EQ(DebugLogListWindow::FindOpen()->lstLog()->CellTextAt(0, 0), "x");
}

TEST_F(DebugLogTest, TheWaitingLinesAreCappedOldestFirst)
{
    DebugLogging::CreateDebugLogTimer();
    TimerUpdateDebugLog* timer = DebugLogging::tmrUpdateDebugLog();
    // Queue is called directly, past the log. Five lines too many push out "0" to "4", which
    // leaves "5" first.
    for (int i = 0; i < TimerUpdateDebugLog::kMostPending + 5; ++i) {
        timer->Queue(QString::number(i));
    }
    const QStringList pending = timer->NewLines();
    ASSERT_EQ(pending.size(), TimerUpdateDebugLog::kMostPending);
    EXPECT_EQ(pending.first(), "5");
    EXPECT_EQ(pending.last(), QString::number(TimerUpdateDebugLog::kMostPending + 4));
}

TEST_F(DebugLogTest, LinesLoggedWithNoWindowOpenAppearOnceInALaterWindow)
{
    DebugLogging::CreateDebugLogTimer();
    DebugLogging::LogDebugLine(QStringLiteral("x"));
    // Delivery empties the queue even with no window to receive it; the line survives in the kept
    // list.
    ASSERT_TRUE(TestSupport::WaitUntil([] { return DebugLogging::tmrUpdateDebugLog()->NewLines().isEmpty(); }));

    DebugLogOpener::DebugLogShow();
    DebugLogOpener::DebugLogShow(); // brings the same window forward
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        windows += qobject_cast<DebugLogListWindow*>(w) ? 1 : 0;
    }
    EXPECT_EQ(windows, 1);
    // Longer than the 100 ms quiet wait, so a repeated delivery would have arrived by now.
    TestSupport::Spin(150);
    EXPECT_EQ(DebugLogListWindow::FindOpen()->lstLog()->RowCount(), 1);
}

TEST_F(DebugLogTest, LinesFromSeveralThreadsAtOnceAreAllKept)
{
    DebugLogging::CreateDebugLogTimer();
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::atomic<bool> go{false};
    std::vector<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(QThread::create([t, &go] {
            // Holds every thread until all have been started, so that their calls overlap.
            while (!go) {}
            for (int i = 0; i < kLines; ++i) {
                DebugLogging::LogDebugLine(QStringLiteral("%1:%2").arg(t).arg(i));
            }
        }));
        threads.back()->start();
    }
    go = true;
    for (QThread* thread : threads) {
        // A QThread must have finished before it is deleted.
        thread->wait();
        delete thread;
    }
    const QStringList log = DebugLogging::LogLines();
    // 8 threads with 500 lines each make 4000, below the cap of 10000, so trimming can't account
    // for a missing line. Each text is unique, so the set also exposes one line stored twice in
    // place of another.
    EXPECT_EQ(log.size(), kThreads * kLines);
    EXPECT_EQ(QSet<QString>(log.begin(), log.end()).size(), kThreads * kLines);
    ASSERT_TRUE(TestSupport::WaitUntil([] { return DebugLogging::tmrUpdateDebugLog()->NewLines().isEmpty(); }));
}

// Each line takes the category of its file's subsystem, and the logging
// rules can leave a subsystem out.
TEST_F(DebugLogTest, LinesTakeTheirSubsystemsCategoryWhichTheRulesCanTurnOff)
{
    // The directory below src decides the category. The path with two src folders shows that the
    // inner one counts, and a file directly in src, or outside it, falls back to plain "vantrel".
    const struct {
        const char* File;
        const char* Category;
    } kFiles[] = {
        {"/build/tree/src/catalog/ApplicationCatalog.cpp", "vantrel.catalog"},
        {"src/platform/linux/xcb/XcbGlobalHotKeys.cpp", "vantrel.platform"},
        {"../src/files/XMLData.cpp", "vantrel.core"},
        {"/opt/src/vantrel/src/notifications/ResourceNotifications.cpp", "vantrel.processes"},
        {"src/bugreporter/CrashPromptWindow.cpp", "vantrel.diagnostics"},
        {"src/programwindows/info/InfoWindow.cpp", "vantrel.ui"},
        {"src/main.cpp", "vantrel"},
        {"tests/core/DebugLogTest.cpp", "vantrel"},
    };
    for (const auto& file : kFiles) {
        EXPECT_STREQ(DebugLog::CategoryOf(file.File).categoryName(), file.Category) << file.File;
    }

    // Filter rules apply to the whole process, so they are put back on every way out of the test.
    const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QLoggingCategory::setFilterRules(QStringLiteral("vantrel.catalog.info=false"));
    // A category that is turned off keeps the line out of the kept list too, not just out of the
    // output.
    DebugLog::Instance().Write(lcCatalog(), QStringLiteral("left out"));
    DebugLog::Instance().Write(lcProcesses(), QStringLiteral("kept"));
    EXPECT_EQ(DebugLogging::LogLines(), QStringList{QStringLiteral("kept")});
}

} // namespace

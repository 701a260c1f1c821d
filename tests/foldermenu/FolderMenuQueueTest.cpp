/*
 * Checks the controller's request queue, its worker jobs, the snapshot cache and the final opening
 * step without showing a menu. Requests enter through QueueScan and QueueOpen, PumpWork hands them
 * to workers and reaps ended jobs, and the testing interface exposes the queue and the jobs. Where
 * timing matters, HoldWorkers makes workers block on a semaphore, so that a test can look at
 * running jobs or move the clock under them. Such a test must release the workers before it ends,
 * because the hook uses the fixture's semaphore and counter.
 */
#include "FolderMenuFixture.h"

#include "foldermenu/FolderScanThread.h"
#include "foundation/LetGoWorkers.h"

#include <QSemaphore>

using namespace TestSupport;
using namespace FolderMenuController;

namespace {

class FolderMenuQueueTest : public FolderMenuFixture {
protected:
    void QueueListing(const QString& relative)
    {
        // The key is derived from the pin and the relative path, so queueing the same path twice
        // gives the same key and counts as a repeat.
        QueueScan(mPin, relative, CacheKeyFor(mPin, relative, QString()), QString(), QString());
    }

    std::shared_ptr<FolderMenuTarget> Target(const QString& relative)
    {
        // Builds a target as it is before verification: Ready, URL and Deadline keep their
        // defaults, and a test that calls PerformOpen directly has to fill them in.
        auto target = std::make_shared<FolderMenuTarget>();
        target->RootEntry = mPin;
        target->RootStableID = mPin->StableID;
        target->RelativePath = relative;
        target->Kind = QStringLiteral("file");
        target->Identity = QStringLiteral("id");
        return target;
    }

    static QStringList Paths()
    {
        QStringList paths;
        for (const auto& request : FolderMenuControllerTesting::Queue()) {
            // The prefix keeps an open request apart from a listing of the same relative path.
            paths.append(request->IsOpen() ? QStringLiteral("open:") + request->Target->RelativePath
                                           : request->RelativePath);
        }
        return paths;
    }

    // Workers that list the simulated pinned folder wait until released.
    Platform::Sim::SimFolderAccess& HoldWorkers()
    {
        auto& files = UseSimFiles();
        files.Add(mRoot + QStringLiteral("/a"), QStringLiteral("file"));
        files.SetAccessHook([this](const QString&) {
            // Counted before blocking, so that a test can wait until a known number of workers has
            // arrived at the gate.
            ++mHeld;
            mGate.acquire();
        });
        return files;
    }

    // The hook takes one permit on each access, so far more are released than there are blocked
    // workers; later accesses then pass without stopping.
    void ReleaseWorkers() { mGate.release(1000); }

    QSemaphore mGate;
    std::atomic<int> mHeld{0};
};

TEST_F(FolderMenuQueueTest, AFullQueueDropsTheOldestListingAndRefusesWhenOnlyOpensWait)
{
    for (int i = 0; i < 3; ++i) {
        QueueOpen(Target(QStringLiteral("o%1").arg(i)));
    }
    for (int i = 3; i < 64; ++i) {
        QueueListing(QStringLiteral("l%1").arg(i));
    }
    // The queue is full with o0 to o2 and l3 to l63, 64 in all. The new listing pushes out l3, the
    // oldest listing, although the open requests are older, so l4 moves up to index 3.
    QueueListing(QStringLiteral("new"));
    EXPECT_EQ(Paths().size(), 64);
    EXPECT_EQ(Paths().mid(0, 4), (QStringList{"open:o0", "open:o1", "open:o2", "l4"}));
    EXPECT_EQ(Paths().last(), QStringLiteral("new"));

    FolderMenuControllerTesting::Reset();
    FolderMenuControllerTesting::SetMessageHook([this](const QString& text) { mMessages.append(text); });
    for (int i = 0; i < 64; ++i) {
        QueueOpen(Target(QStringLiteral("o%1").arg(i)));
    }
    // With 64 open requests waiting there is no listing to push out. A refused listing is dropped
    // silently, while a refused open request is told to the user, hence exactly one message.
    QueueListing(QStringLiteral("dropped"));
    QueueOpen(Target(QStringLiteral("o64")));
    EXPECT_EQ(Paths().size(), 64);
    EXPECT_FALSE(Paths().contains(QStringLiteral("dropped")));
    EXPECT_EQ(mMessages, QStringList{"Folder access is busy. Try again after the pending request finishes."});
}

TEST_F(FolderMenuQueueTest, ARepeatedRequestMovesToTheEndWithAFreshTime)
{
    QueueListing(QStringLiteral("a"));
    const double first = FolderMenuControllerTesting::Queue().first()->Queued;
    QueueListing(QStringLiteral("b"));
    mClock.Advance(3);
    QueueListing(QStringLiteral("a"));
    QueueOpen(Target(QStringLiteral("x")));
    QueueOpen(Target(QStringLiteral("x")));
    // The second request for a moves it behind b and renews its time, from t to t + 3. The
    // repeated open request leaves a single entry.
    EXPECT_EQ(Paths(), (QStringList{"b", "a", "open:x"}));
    EXPECT_EQ(FolderMenuControllerTesting::Queue().at(1)->Queued, first + 3);
}

TEST_F(FolderMenuQueueTest, TheQueueIsIgnoredForAPinThatChanged)
{
    // Keeps the pin's ID but changes its path, so the entry no longer agrees with the pin in the
    // catalogue and the request is refused on queueing.
    auto moved = CopyFolderIdentity(mPin);
    moved->BundlePath = mRoot + QStringLiteral("/elsewhere");
    QueueScan(moved, QString(), CacheKeyFor(moved, QString(), QString()), QString(), QString());
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
}

TEST_F(FolderMenuQueueTest, AtMostTwoWorkersStartOpenRequestsFirstThenTheNewestListing)
{
    HoldWorkers();
    QueueListing(QStringLiteral("l1"));
    QueueListing(QStringLiteral("l2"));
    QueueOpen(Target(QStringLiteral("x")));
    QueueListing(QStringLiteral("l3"));
    PumpWork();
    const auto jobs = FolderMenuControllerTesting::Jobs();
    ASSERT_EQ(jobs.size(), 2);
    // x goes first although l1 and l2 were queued before it. The second worker takes l3, the
    // newest listing, and the older two stay in their order.
    EXPECT_TRUE(jobs.at(0)->Request->IsOpen());
    EXPECT_EQ(jobs.at(1)->Request->RelativePath, QStringLiteral("l3"));
    EXPECT_EQ(Paths(), (QStringList{"l1", "l2"}));
    // A listing of a key that a worker holds is not queued again.
    QueueListing(QStringLiteral("l3"));
    EXPECT_EQ(Paths(), (QStringList{"l1", "l2"}));
    ReleaseWorkers();
    EXPECT_TRUE(WaitUntil([] {
        return FolderMenuControllerTesting::Queue().isEmpty() && FolderMenuControllerTesting::Jobs().isEmpty();
    }));
}

TEST_F(FolderMenuQueueTest, StaleRequestsAreDroppedWhenTheirTurnComes)
{
    HoldWorkers();
    QueueListing(QStringLiteral("old"));
    QueueListing(QStringLiteral("fresh"));
    mClock.Advance(9.75);
    // A listing exactly 10 s old is already stale, while one of 9.75 s still runs. These quarter
    // seconds are exact in a double, so the limit itself is tested.
    FolderMenuControllerTesting::Queue().first()->Queued -= 0.25; // 10 s old, the other 9.75 s
    QueueOpen(Target(QStringLiteral("late")));
    // Makes the open request 5 s old, which is already too late for it, though a listing of that
    // age would still run.
    FolderMenuControllerTesting::Queue().last()->Queued -= 5.0;
    PumpWork();
    const auto jobs = FolderMenuControllerTesting::Jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.at(0)->Request->RelativePath, QStringLiteral("fresh"));
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
    // The late open request is answered as timed out.
    EXPECT_TRUE(WaitUntil([this] { return !mMessages.isEmpty(); }));
    EXPECT_EQ(mMessages.first(), QStringLiteral("Folder access is taking too long. Open the file manager or try "
                                                "again after the system finishes accessing the folder."));
    ReleaseWorkers();
}

TEST_F(FolderMenuQueueTest, TheCacheKeeps64AndDropsTheFirstCached)
{
    for (int i = 0; i < 64; ++i) {
        CacheSnapshot(QStringLiteral("k%1").arg(i), std::make_shared<FolderMenuSnapshot>());
    }
    const auto replacement = std::make_shared<FolderMenuSnapshot>();
    // Replacing a snapshot does not renew its place: k0 remains the first key, so adding k64 drops
    // it even though its snapshot is the newer one.
    CacheSnapshot(QStringLiteral("k0"), replacement);
    EXPECT_EQ(FolderMenuControllerTesting::CacheKeys().size(), 64);
    EXPECT_EQ(FolderMenuControllerTesting::CachedSnapshot(QStringLiteral("k0")), replacement);
    CacheSnapshot(QStringLiteral("k64"), std::make_shared<FolderMenuSnapshot>());
    EXPECT_EQ(FolderMenuControllerTesting::CacheKeys().size(), 64);
    EXPECT_EQ(FolderMenuControllerTesting::CacheKeys().first(), QStringLiteral("k1"));
    EXPECT_EQ(FolderMenuControllerTesting::CachedSnapshot(QStringLiteral("k0")), nullptr);
}

TEST_F(FolderMenuQueueTest, ShutdownStopsWorkersAndLetsGoOfOneThatDoesNotStop)
{
    HoldWorkers();
    QueueListing(QStringLiteral("a"));
    QueueListing(QStringLiteral("b"));
    PumpWork();
    const auto jobs = FolderMenuControllerTesting::Jobs();
    ASSERT_EQ(jobs.size(), 2);
    // Both workers must be blocked in the hook before Shutdown, or they could end in time and
    // would not be let go.
    ASSERT_TRUE(WaitUntil([this] { return mHeld == 2; }));
    // Both workers are busy, so this request stays queued and shows that Shutdown empties the
    // queue too.
    QueueListing(QStringLiteral("c"));
    FolderMenuControllerTesting::SetShutdownWait(50);
    // The count may already include workers from earlier tests, so only the difference is checked.
    const int letGoBefore = LetGoWorkers::Count();
    Shutdown();
    EXPECT_EQ(LetGoWorkers::Count(), letGoBefore + 2) << "the run must end without tearing down what they use";
    EXPECT_TRUE(FolderMenuControllerTesting::Jobs().isEmpty());
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
    QueueListing(QStringLiteral("d"));
    EXPECT_TRUE(FolderMenuControllerTesting::Queue().isEmpty());
    EXPECT_FALSE(FolderMenuControllerTesting::PumpPending());
    // Both were still held: let go, not destroyed, and they end on their own.
    for (FolderScanThread* job : jobs) {
        EXPECT_TRUE(job->isRunning());
    }
    ReleaseWorkers();
    for (FolderScanThread* job : jobs) {
        // The controller has given these threads up, so the test deletes them, and only after they
        // have ended: destroying a running QThread aborts the program.
        ASSERT_TRUE(job->wait(QDeadlineTimer(60000)));
        const auto result = job->TakeResult();
        EXPECT_TRUE(result && result->value(QStringLiteral("cancelled")).toBool());
        delete job;
    }
}

TEST_F(FolderMenuQueueTest, AVerifiedTargetOpensOnlyWithinItsWindow)
{
    WriteFile(mRoot + QStringLiteral("/a.txt"));
    auto verified = Target(QStringLiteral("a.txt"));
    verified->Ready = true;
    verified->URL = QUrl::fromLocalFile(mRoot + QStringLiteral("/a.txt")).toString();
    verified->Deadline = mClock.Now() + 1;
    PerformOpen(verified);
    ASSERT_EQ(mOpener->Opened().size(), 1);
    EXPECT_EQ(mOpener->Opened().first().toLocalFile(), mRoot + QStringLiteral("/a.txt"));

    // A deadline equal to the present has already passed, and one 5.01 s ahead lies too far in the
    // future. Both are refused with the same message and nothing is opened.
    for (double deadline : {mClock.Now(), mClock.Now() + 5.01}) {
        verified->Deadline = deadline;
        PerformOpen(verified);
    }
    EXPECT_EQ(mOpener->Opened().size(), 1);
    EXPECT_EQ(mMessages, (QStringList{"This file request expired. Choose the item again.",
                                      "This file request expired. Choose the item again."}));

    mMessages.clear();
    mOpener->SetSucceeds(false);
    // Renewed because the loop above left a deadline that would be refused before the opener is
    // asked.
    verified->Deadline = mClock.Now() + 1;
    PerformOpen(verified);
    // A failure says which program did not answer, not to go and look in it.
    EXPECT_EQ(mMessages, QStringList{"This file could not be opened: no application is set up to open it, or it "
                                     "could not start."});
    mMessages.clear();
    verified->Kind = QStringLiteral("folder");
    PerformOpen(verified);
    EXPECT_EQ(mMessages, QStringList{"The folder could not be shown: no file manager is set up to open folders on "
                                     "this desktop."});
    verified->Kind = QStringLiteral("file");

    // A pin removed since the menu was built: nothing at all.
    mMessages.clear();
    // The deadline is still valid and the opener still fails, so without the check for the pin a
    // message would appear here.
    UnpinAll();
    PerformOpen(verified);
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(FolderMenuQueueTest, AVerdictFiveSecondsAfterQueueingIsATimeOut)
{
    WriteFile(mRoot + QStringLiteral("/a.txt"));
    HoldWorkers();
    QueueOpen(Target(QStringLiteral("a.txt")));
    PumpWork();
    ASSERT_EQ(FolderMenuControllerTesting::Jobs().size(), 1);
    FolderScanThread* job = FolderMenuControllerTesting::Jobs().first();
    // Puts the verdict exactly 5 s after queueing, which already counts as too late.
    mClock.Advance(5.0);
    ReleaseWorkers();
    // Waits for the thread without running the event loop, so that the PumpWork call below is what
    // finds the ended job. The pointer must not be used after that.
    ASSERT_TRUE(job->wait(QDeadlineTimer(60000)));
    PumpWork();
    EXPECT_TRUE(FolderMenuControllerTesting::Jobs().isEmpty()) << "the ended job is reaped";
    EXPECT_TRUE(WaitUntil([this] { return !mMessages.isEmpty(); }));
    EXPECT_EQ(mMessages, QStringList{"Folder access is taking too long. Open the file manager or try again after "
                                     "the system finishes accessing the folder."});
    EXPECT_TRUE(mOpener->Opened().isEmpty());
}

TEST_F(FolderMenuQueueTest, TheWatchAnswersARunningCheckThatTakesTooLongOnce)
{
    HoldWorkers();
    QueueOpen(Target(QStringLiteral("a")));
    PumpWork();
    ASSERT_EQ(FolderMenuControllerTesting::Jobs().size(), 1);
    FolderScanThread* job = FolderMenuControllerTesting::Jobs().first();
    ASSERT_TRUE(WaitUntil([this] { return mHeld == 1; }));
    mClock.Advance(5.0);
    EXPECT_TRUE(WaitUntil([this] { return !mMessages.isEmpty(); }));
    // The worker is still held, so the job still exists. The flag records that the user has been
    // answered, and the verdict that arrives later must not bring a second message.
    EXPECT_TRUE(job->OpenTimedOut);
    ReleaseWorkers();
    EXPECT_TRUE(WaitUntil([] { return FolderMenuControllerTesting::Jobs().isEmpty(); }));
    // Leaves time for a second message to appear before the count is checked.
    Spin(100);
    EXPECT_EQ(mMessages.size(), 1);
}

} // namespace

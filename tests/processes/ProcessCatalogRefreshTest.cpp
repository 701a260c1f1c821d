#include "ProcessFixture.h"

#include "processes/ProcessCatalogEvents.h"

#include <QThread>

#include <atomic>

namespace {

class ProcessCatalogRefreshTest : public TestSupport::ProcessFixture {
protected:
    void SetUp() override
    {
        TestSupport::ProcessFixture::SetUp();
        Put(20, "beta-bin");
        Put(21, "alpha-bin");
        Put(22, "daemon");
        Put(23, "other", kOtherUser);
        RunningApplicationSourceTesting::SetRunningApplications(
            {Application(20, QStringLiteral("org.example.Beta"), QStringLiteral("beta")),
             Application(21, QStringLiteral("org.example.Alpha"), QStringLiteral("Alpha"))});
    }

    void TearDown() override
    {
        mOpen = true;
        TestSupport::ProcessFixture::TearDown();
    }

    // Holds every scan at its first reading until Open.
    void CloseGate()
    {
        mOpen = false;
        mWaiting = 0;
        mTable->SetBeforeRead([this](qint32) {
            ++mWaiting;
            while (!mOpen) {
                QThread::msleep(2);
            }
        });
    }
    bool ScanIsWaiting()
    {
        return TestSupport::WaitUntil([this] { return mWaiting > 0; });
    }

    static QStringList Names(const ProcessRows& rows)
    {
        QStringList names;
        for (const auto& row : rows) {
            names.append(row->Name);
        }
        return names;
    }

    std::atomic<bool> mOpen{true};
    std::atomic<int> mWaiting{0};
};

} // namespace

TEST_F(ProcessCatalogRefreshTest, ApplicationRowsArePublishedSortedAndLinked)
{
    EXPECT_TRUE(ProcessCatalog::Snapshot().isEmpty());
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    const ProcessRows rows = ProcessCatalog::Snapshot();
    EXPECT_EQ(Names(rows), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
    const auto& alpha = rows.first();
    EXPECT_EQ(alpha->Kind, QStringLiteral("application"));
    EXPECT_TRUE(alpha->IsGUI);
    EXPECT_EQ(alpha->BundleIdentifier, QStringLiteral("org.example.Alpha"));
    ASSERT_NE(alpha->Application, nullptr);
    EXPECT_EQ(alpha->Application->LaunchToken, QStringLiteral("1700000021.000000"));
    EXPECT_EQ(alpha->UserName, QStringLiteral("ada"));
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("2 applications"));
    EXPECT_TRUE(ProcessCatalog::LastError().isEmpty());
    EXPECT_EQ(ProcessCatalog::Revision(), 1);

    // Copies: changing one changes nothing in the catalogue.
    alpha->Application->Title = QStringLiteral("changed");
    EXPECT_EQ(ProcessCatalog::Snapshot().first()->Application->Title, QStringLiteral("Alpha"));
}

TEST_F(ProcessCatalogRefreshTest, RevisionMovesOnlyOnAVisibleChange)
{
    // The catalogue's own first refresh comes late, in the scan of every
    // process at the end.
    ProcessCatalogTesting::HoldFirstRefresh();
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    const qint64 first = ProcessCatalog::Revision();

    // CPU counters alone are not shown: no new revision, yet the new rows
    // replace the old ones.
    mTable->Change(21, [](Sim::Process& process) { process.UserNanoseconds = 123; });
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(ProcessCatalog::Revision(), first);
    EXPECT_EQ(ProcessCatalog::Snapshot().first()->ResourceUserTicks, 123u);

    // A hidden application is a visible change.
    auto applications = RunningApplicationSource::RunningApplications();
    applications[1].IsHidden = true;
    RunningApplicationSourceTesting::SetRunningApplications(applications);
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(ProcessCatalog::Revision(), first + 1);

    // The same processes published for the other scope count as a change.
    // Every process is asked for as the Processes window asks, so a refresh
    // the catalogue asks for itself meanwhile keeps to that scope.
    ProcessCatalog::SetProcessesWindowVisible(true, true);
    ASSERT_TRUE(ProcessCatalogTesting::FireFirstRefresh());
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(ProcessCatalog::Revision(), first + 2);
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("4 processes"));
    EXPECT_EQ(Names(ProcessCatalog::Snapshot()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"),
                                                              QStringLiteral("daemon"), QStringLiteral("other")}));
}

TEST_F(ProcessCatalogRefreshTest, RequestsDuringAScanCollapseIntoOneFollowUp)
{
    // Scans are counted: the catalogue's own refreshes come when the test
    // says, its first one among the requests during the scan.
    ProcessCatalogTesting::HoldFirstRefresh();
    ProcessCatalogTesting::HoldMonitor();
    CloseGate();
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(ScanIsWaiting());
    ProcessScanPass* scan = ProcessCatalogTesting::CurrentScan();
    ASSERT_TRUE(ProcessCatalogTesting::FireFirstRefresh());
    ProcessCatalog::Refresh(false);
    ProcessCatalog::Refresh(false);
    ProcessCatalog::Refresh(false);
    EXPECT_TRUE(ProcessCatalogTesting::PendingRefresh());
    EXPECT_EQ(ProcessCatalogTesting::CurrentScan(), scan);
    mOpen = true;
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(ProcessCatalogTesting::Generation(), 2u); // exactly one more scan
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("2 applications"));
}

TEST_F(ProcessCatalogRefreshTest, AChangedScopeCancelsTheScanAndDropsItsResult)
{
    CloseGate();
    ProcessCatalog::SetProcessesWindowVisible(false, false);
    ASSERT_TRUE(ScanIsWaiting());
    ProcessCatalog::SetProcessesWindowVisible(true, true);
    EXPECT_TRUE(ProcessCatalogTesting::WantedAll());
    mOpen = true;
    ASSERT_TRUE(SettleRefresh());
    // Only the scan of every process was published.
    EXPECT_EQ(ProcessCatalog::Revision(), 1);
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("4 processes"));

    // Closing the window narrows the scope at once.
    ProcessCatalog::SetProcessesWindowVisible(false, false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("2 applications"));
}

TEST_F(ProcessCatalogRefreshTest, AFailedFirstRefreshShowsTheApplicationsAsPlaceholders)
{
    // The alerts watch the user's background processes too.
    ProcessCatalog::Services watching;
    watching.MonitorBackgroundProcesses = [] { return true; };
    const ProcessCatalogTesting::ServicesScope installed(watching);
    mTable->SetListFailure(QStringLiteral("The operating system did not provide a process list."));
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_TRUE(ProcessCatalogTesting::WantedOwned());
    const ProcessRows rows = ProcessCatalog::Snapshot();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows.first()->IsReadable);
    EXPECT_EQ(rows.first()->StartToken, QStringLiteral("app:1700000021.000000"));
    EXPECT_EQ(ProcessCatalog::StatusText(),
              QStringLiteral("2 applications; 2 with unavailable process details; refresh failed, cached "
                             "snapshot/public application hints retained"));
    EXPECT_EQ(ProcessCatalog::LastError(), QStringLiteral("The process inventory could not be refreshed. The "
                                                          "operating system did not provide a process list."));
    const qint64 revision = ProcessCatalog::Revision();

    // The same failure again publishes equal rows: no new revision.
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(ProcessCatalog::Revision(), revision);

    // A good refresh clears the error.
    mTable->SetListFailure(QString());
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_TRUE(ProcessCatalog::LastError().isEmpty());
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("2 applications"));
}

TEST_F(ProcessCatalogRefreshTest, ShutdownLetsAStuckScanGoAndIgnoresItsResult)
{
    CloseGate();
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(ScanIsWaiting());
    const quint64 generation = ProcessCatalogTesting::Generation();
    ProcessCatalog::Shutdown(); // waits a bounded time, then lets the scan go
    EXPECT_EQ(ProcessCatalogTesting::CurrentScan(), nullptr);
    EXPECT_FALSE(ProcessCatalog::IsRefreshing());
    EXPECT_EQ(ProcessCatalogTesting::Generation(), generation + 1);
    mOpen = true;
    TestSupport::Spin(100);
    EXPECT_TRUE(ProcessCatalog::Snapshot().isEmpty());
    EXPECT_EQ(ProcessCatalog::Revision(), 0);
    // Closed for the rest of the run.
    ProcessCatalog::Initialize();
    ProcessCatalog::Refresh(true);
    ProcessCatalog::SetProcessesWindowVisible(true, true);
    EXPECT_EQ(ProcessCatalogTesting::CurrentScan(), nullptr);
    EXPECT_EQ(ProcessCatalogTesting::Generation(), generation + 1);
}

TEST_F(ProcessCatalogRefreshTest, TheMonitorRefreshesWithoutBeingAsked)
{
    ProcessCatalog::Initialize();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return ProcessCatalog::Revision() == 1; }));
    EXPECT_EQ(ProcessCatalog::StatusText(), QStringLiteral("2 applications"));
    // While the Processes window is closed the monitor keeps to applications.
    EXPECT_FALSE(ProcessCatalogTesting::WantedAll());
}

// With no window to show it but alerts that watch every scan, the monitor's
// pass keeps its result for the next tick, so the main thread wakes once per
// tick instead of again when the pass ends; a question meanwhile takes it in
// at once.
TEST_F(ProcessCatalogRefreshTest, AtRestAPassIsTakenInAtTheNextTick)
{
    // The monitor ticks only when the test says.
    ProcessCatalogTesting::HoldMonitor();
    ProcessCatalog::Services watching;
    watching.WatchesEveryScan = [] { return true; };
    const ProcessCatalogTesting::ServicesScope installed(watching);
    ProcessCatalog::Initialize();
    ASSERT_TRUE(
        TestSupport::WaitUntil([] { return ProcessCatalog::Revision() == 1 && !ProcessCatalog::IsRefreshing(); }));
    auto grow = [this](quint64 bytes) {
        mTable->Change(20, [bytes](Sim::Process& process) { process.ResidentBytes = bytes; });
    };

    grow(64ULL << 20);
    ProcessCatalogTesting::Tick();
    ProcessScanPass* kept = ProcessCatalogTesting::CurrentScan();
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(kept->Wait());
    TestSupport::RunPendingCalls();
    EXPECT_EQ(ProcessCatalog::Revision(), 1) << "nothing was posted when the pass ended";
    EXPECT_EQ(ProcessCatalogTesting::CurrentScan(), kept);
    grow(96ULL << 20);
    ProcessCatalogTesting::Tick();
    EXPECT_EQ(ProcessCatalog::Revision(), 2) << "taken in by the tick";
    ProcessScanPass* next = ProcessCatalogTesting::CurrentScan();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, kept);

    ASSERT_TRUE(next->Wait());
    ProcessCatalog::Refresh(false);
    EXPECT_TRUE(TestSupport::WaitUntil([] { return ProcessCatalog::Revision() == 3; }, 1000))
        << "a question does not wait for the next tick";
    EXPECT_TRUE(SettleRefresh());

    // With the Processes window open every pass is taken in when it ends.
    ProcessCatalog::SetProcessesWindowVisible(true, false);
    EXPECT_TRUE(SettleRefresh());
    const qint64 shown = ProcessCatalog::Revision();
    grow(128ULL << 20);
    ProcessCatalogTesting::Tick();
    EXPECT_TRUE(TestSupport::WaitUntil([shown] { return ProcessCatalog::Revision() == shown + 1; }, 1000));
}

TEST(ProcessCatalogSort, NamesIgnoreCaseFirstThenCaseThenIdThenStart)
{
    auto row = [](const char* name, qint32 pid, const char* token) {
        ProcessEntry entry;
        entry.Name = QString::fromLatin1(name);
        entry.PID = pid;
        entry.StartToken = QString::fromLatin1(token);
        return entry;
    };
    EXPECT_LT(ProcessCatalog::CompareEntries(row("alpha", 9, ""), row("Beta", 1, "")), 0);
    EXPECT_LT(ProcessCatalog::CompareEntries(row("Beta", 9, ""), row("beta", 1, "")), 0);
    EXPECT_LT(ProcessCatalog::CompareEntries(row("beta", 1, ""), row("beta", 2, "")), 0);
    EXPECT_LT(ProcessCatalog::CompareEntries(row("beta", 1, "1:1"), row("beta", 1, "1:2")), 0);
    EXPECT_EQ(ProcessCatalog::CompareEntries(row("beta", 1, "1:1"), row("beta", 1, "1:1")), 0);
}

TEST_F(ProcessCatalogRefreshTest, TheEventsTellEachRefreshStartAndEnd)
{
    QList<bool> heard;
    QObject listener;
    ProcessCatalogEvents& events = ProcessCatalog::Events();
    QObject::connect(&events, &ProcessCatalogEvents::RefreshStarted, &listener,
                     [&heard] { heard << ProcessCatalog::IsRefreshing(); });
    QObject::connect(&events, &ProcessCatalogEvents::RowsPublished, &listener,
                     [&heard] { heard << ProcessCatalog::IsRefreshing(); });
    // Each refresh is heard: the catalogue's own come only when the test says.
    ProcessCatalogTesting::HoldFirstRefresh();
    ProcessCatalogTesting::HoldMonitor();
    CloseGate();
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(ScanIsWaiting());
    EXPECT_EQ(heard, (QList<bool>{true})) << "the start";
    ProcessCatalog::Refresh(false);
    EXPECT_EQ(heard.size(), 1) << "a request during a scan starts nothing yet";
    const qint64 revision = ProcessCatalog::Revision();
    mOpen = true;
    ASSERT_TRUE(SettleRefresh());
    // The first scan's end starts the one asked for meanwhile; then its end.
    EXPECT_EQ(heard, (QList<bool>{true, true, false}));
    EXPECT_GT(ProcessCatalog::Revision(), revision);

    // A refresh that changes nothing is heard all the same.
    heard.clear();
    ProcessCatalog::Refresh(false);
    ASSERT_TRUE(SettleRefresh());
    EXPECT_EQ(heard, (QList<bool>{true, false}));
}

#include "ProcessFixture.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/TrayMenuItem.h"

namespace {

constexpr quint64 kPhysical = 1000; // bytes: a footprint of 300 is 30 %
constexpr quint64 kSecond = 1000000000ULL;

class ProcessWarningsTest : public TestSupport::ProcessFixture {
protected:
    void SetUp() override
    {
        TestSupport::ProcessFixture::SetUp();
        mTable->SetPhysicalMemory(kPhysical);
        mTable->SetClocks(1000.0, 1700000000.0);
        ProcessCatalog::Initialize();
    }

    // One capture of process 500 at t seconds after the start, with its
    // memory footprint and the CPU it has used so far.
    std::shared_ptr<ProcessEntry> Capture(double t, quint64 memory, double cpuSeconds)
    {
        mTable->SetClocks(1000.0 + t, 1700000000.0 + t);
        auto row = std::make_shared<ProcessEntry>();
        row->PID = 500;
        row->UserID = row->EffectiveUserID = kUser;
        row->IsReadable = true;
        row->StartSeconds = 1690000000;
        row->StartToken = QStringLiteral("1690000000:0");
        row->ExecutablePath = QStringLiteral("/usr/bin/busy");
        row->HasResourceUsage = row->HasMemoryFootprint = true;
        row->MemoryFootprintBytes = memory;
        row->ResourceUserTicks = static_cast<quint64>(cpuSeconds * kSecond);
        row->ResourceWallTicks = static_cast<quint64>((1000.0 + t) * kSecond);
        row->ResourceSampledAt = 1000.0 + t;
        row->ResourceSampledWallTime = 1700000000.0 + t;
        return row;
    }

    qint64 Observe(const std::shared_ptr<ProcessEntry>& row)
    {
        ProcessCatalog::ObserveResourceRows({row});
        return row->ResourceWarningFlags;
    }
};

} // namespace

TEST(ProcessWarningEpisode, RisesAfterTheHoldAndFallsOnlyBelowTheFallThreshold)
{
    struct Case {
        double value;
        double time;
        double since;
        bool wasHigh;
        bool high;
        double newSince;
    };
    const Case cases[] = {
        {-1, 10, 5, true, false, 0},    // no value
        {22, 10, 4, true, true, 4},     // high stays while at or above the fall threshold
        {19.9, 10, 4, true, false, 0},  // and falls below it at once
        {24, 10, 4, false, false, 0},   // below the rise threshold the episode is lost
        {30, 10, 0, false, false, 10},  // an episode starts
        {30, 10, 4, false, true, 4},    // 6 s held
        {30, 10, 5, false, false, 5},   // not yet
        {30, 10, 12, false, false, 10}, // a start in the future begins again
    };
    for (const Case& c : cases) {
        double since = -1;
        EXPECT_EQ(ProcessCatalog::WarningEpisode(c.value, 25, 20, 6, c.time, c.since, c.wasHigh, since), c.high)
            << c.value << " " << c.since;
        EXPECT_EQ(since, c.newSince) << c.value << " " << c.since;
    }
}

TEST_F(ProcessWarningsTest, MemoryWarningNeedsSixHeldSecondsAndDropsBelowTwentyPercent)
{
    EXPECT_EQ(Observe(Capture(0, 300, 0)), 0); // the first capture never warns
    EXPECT_EQ(Observe(Capture(2, 300, 0)), 0);
    EXPECT_EQ(Observe(Capture(4, 300, 0)), 0);
    const auto fourth = Capture(6, 300, 0);
    EXPECT_EQ(Observe(fourth), ProcessEntry::kWarningHighMemory);
    EXPECT_DOUBLE_EQ(fourth->MemoryPercent, 30.0);
    EXPECT_EQ(Observe(Capture(8, 220, 0)), ProcessEntry::kWarningHighMemory);
    EXPECT_EQ(Observe(Capture(10, 199, 0)), 0);

    // A dip below the rise threshold loses the episode; a new one holds anew.
    EXPECT_EQ(Observe(Capture(12, 300, 0)), 0);
    EXPECT_EQ(Observe(Capture(14, 300, 0)), 0);
    EXPECT_EQ(Observe(Capture(16, 240, 0)), 0);
    EXPECT_EQ(Observe(Capture(18, 300, 0)), 0);
    EXPECT_EQ(Observe(Capture(22, 300, 0)), 0);
    EXPECT_EQ(Observe(Capture(24, 300, 0)), ProcessEntry::kWarningHighMemory);
}

TEST_F(ProcessWarningsTest, CPUWarningCountsItsHoldFromThePreviousCapture)
{
    const auto first = Capture(0, 0, 0);
    Observe(first);
    EXPECT_FALSE(first->HasCPUPercent);
    const auto second = Capture(2, 0, 1.8);
    EXPECT_EQ(Observe(second), 0);
    EXPECT_TRUE(second->HasCPUPercent);
    EXPECT_NEAR(second->CPUPercent, 90.0, 1e-6);
    EXPECT_EQ(Observe(Capture(4, 0, 3.6)), 0);
    EXPECT_EQ(Observe(Capture(6, 0, 5.4)), 0);
    EXPECT_EQ(Observe(Capture(8, 0, 7.2)), 0);
    EXPECT_EQ(Observe(Capture(10, 0, 9.0)), ProcessEntry::kWarningHighCPU);  // the sixth capture
    EXPECT_EQ(Observe(Capture(12, 0, 10.4)), ProcessEntry::kWarningHighCPU); // 70 %
    EXPECT_EQ(Observe(Capture(14, 0, 11.58)), 0);                            // 59 %
}

TEST_F(ProcessWarningsTest, AGapBetweenCapturesOrAClockGoingBackBreaksTheChain)
{
    for (double t = 0; t <= 10; t += 2) {
        Observe(Capture(t, 300, t * 0.9));
    }
    ASSERT_EQ(Observe(Capture(12, 300, 10.8)), ProcessEntry::kWarningHighMemory | ProcessEntry::kWarningHighCPU);
    const auto late = Capture(19, 300, 17.1); // 7 s later
    EXPECT_EQ(Observe(late), 0);
    EXPECT_FALSE(late->HasCPUPercent);
    // Counters that went backwards give no CPU share.
    const auto backwards = Capture(21, 300, 1.0);
    Observe(backwards);
    EXPECT_FALSE(backwards->HasCPUPercent);
    // Unknown physical memory: no memory share at all.
    ProcessCatalogTesting::Reset();
    mTable->SetPhysicalMemory(0);
    ProcessCatalog::Initialize();
    const auto unknown = Capture(23, 300, 0);
    Observe(unknown);
    EXPECT_FALSE(unknown->HasMemoryPercent);
}

// A CPU share is worked out between two captures of one process: the same
// id, users, start and executable, which ResourceKey joins; the name may
// change.
TEST_F(ProcessWarningsTest, TheChainFollowsOneProcessByItsIdUsersStartAndExecutable)
{
    struct Case {
        const char* change;
        void (*apply)(ProcessEntry&);
        bool sameProcess;
    };
    const Case cases[] = {
        {"nothing", [](ProcessEntry&) {}, true},
        {"the name", [](ProcessEntry& row) { row.Name = QStringLiteral("renamed"); }, true},
        {"the id", [](ProcessEntry& row) { row.PID = 501; }, false},
        {"the user", [](ProcessEntry& row) { row.UserID = kUser + 1; }, false},
        {"the effective user", [](ProcessEntry& row) { row.EffectiveUserID = kUser + 1; }, false},
        {"the start", [](ProcessEntry& row) { row.StartToken = QStringLiteral("1690000000:1"); }, false},
        {"the executable", [](ProcessEntry& row) { row.ExecutablePath = QStringLiteral("/usr/bin/busy2"); }, false},
        {"no executable", [](ProcessEntry& row) { row.ExecutablePath.clear(); }, false},
    };
    for (const Case& each : cases) {
        ProcessCatalogTesting::Reset();
        mTable->SetPhysicalMemory(kPhysical);
        ProcessCatalog::Initialize();
        const auto first = Capture(0, 0, 0);
        Observe(first);
        const auto second = Capture(2, 0, 1.8);
        each.apply(*second);
        Observe(second);
        EXPECT_EQ(second->HasCPUPercent, each.sameProcess) << "changed: " << each.change;
        EXPECT_EQ(!ProcessCatalog::ResourceKey(second.get()).isEmpty()
                      && ProcessCatalog::ResourceKey(first.get()) == ProcessCatalog::ResourceKey(second.get()),
                  each.sameProcess)
            << "changed: " << each.change;
    }
}

TEST_F(ProcessWarningsTest, QueriesAnswerForTheSameInstanceWhileTheCaptureIsFresh)
{
    for (double t = 0; t <= 6; t += 2) {
        Observe(Capture(t, 300, 0));
    }
    auto row = Capture(8, 300, 0);
    row->ResponsivenessKnown = row->IsNotResponding = true;
    row->ResponsivenessSampledAt = row->ResourceSampledAt;
    row->ResponsivenessSampledWallTime = row->ResourceSampledWallTime;
    Observe(row);
    const auto entry = row->Copy();
    EXPECT_EQ(ProcessCatalog::WarningFlagsForProcess(entry.get()),
              ProcessEntry::kWarningHighMemory | ProcessEntry::kWarningNotResponding);

    // A new process under the same id is another instance.
    auto reused = entry->Copy();
    reused->StartToken = QStringLiteral("1690000099:0");
    EXPECT_EQ(ProcessCatalog::WarningFlagsForProcess(reused.get()), 0);

    mTable->Advance(8.0);
    EXPECT_EQ(ProcessCatalog::WarningFlagsForProcess(entry.get()), 5);
    mTable->Advance(0.5); // older than 8 s: the stored bits fade
    EXPECT_EQ(ProcessCatalog::WarningFlagsForProcess(entry.get()), 0);
    EXPECT_EQ(row->ResourceWarningFlags, 5);

    ProcessCatalog::Shutdown();
    mTable->Advance(-8.5);
    EXPECT_EQ(ProcessCatalog::WarningFlagsForProcess(entry.get()), 0);
}

TEST_F(ProcessWarningsTest, AnApplicationStayingAboveTheThresholdGetsItsFlagThroughTheRefreshCycle)
{
    ProcessCatalogTesting::Reset();
    // A tick of the monitor would take a capture of its own.
    ProcessCatalogTesting::HoldMonitor();
    mTable->SetPhysicalMemory(1ULL << 30);
    Put(600, "hungry");
    mTable->Change(600, [](Sim::Process& process) { process.ResidentBytes = 300ULL << 20; }); // 29 %
    const auto running = Application(600, QStringLiteral("org.example.Hungry"), QStringLiteral("Hungry"));
    RunningApplicationSourceTesting::SetRunningApplications({running});
    ApplicationEntry entry;
    entry.IsRunning = true;
    entry.ProcessID = 600;
    entry.BundleIdentifier = running.BundleIdentifier;
    entry.BundlePath = running.BundlePath;
    entry.LaunchToken = ProcessCatalog::NativeToken(running.LaunchDate);

    // The catalogue's own first refresh is let come during the first
    // capture: later it would take a second capture at one moment of the
    // clock, which breaks the hold.
    auto refresh = [this] {
        ProcessCatalog::Refresh(false);
        EXPECT_TRUE(TestSupport::WaitUntil([] { return !ProcessCatalogTesting::FirstRefreshPending(); }));
        EXPECT_TRUE(SettleRefresh());
        mTable->Advance(2.0);
    };
    QList<qint64> flags;
    for (int capture = 0; capture < 4; ++capture) {
        refresh();
        flags.append(ProcessCatalog::WarningFlagsForApplication(&entry));
    }
    EXPECT_EQ(flags, (QList<qint64>{0, 0, 0, ProcessEntry::kWarningHighMemory}));

    // The status menu's row of the application shows the badge.
    auto shown = std::make_shared<ApplicationEntry>(entry);
    shown->Title = QStringLiteral("Hungry");
    TrayMenuItem row{QString()};
    row.ShowResourceBadges = true;
    MenuSymbols::ApplyApplicationTitle(&row, shown, false);
    EXPECT_EQ(row.ResourceTitleImages.size(), 1);
    EXPECT_EQ(row.AccessibleTitle, QStringLiteral("Hungry, High Memory"));

    // Other instances and other kinds of entry get nothing.
    ApplicationEntry relaunched = entry;
    relaunched.LaunchToken = QStringLiteral("1.000000");
    ApplicationEntry caseDiffers = entry;
    caseDiffers.BundlePath = entry.BundlePath.toUpper();
    ApplicationEntry folder = entry;
    folder.IsFolder = true;
    ApplicationEntry stopped = entry;
    stopped.IsRunning = false;
    for (const ApplicationEntry* other : {&relaunched, &caseDiffers, &folder, &stopped}) {
        EXPECT_EQ(ProcessCatalog::WarningFlagsForApplication(other), 0);
    }

    // Still 21 %: the warning holds; below 20 % it clears at once.
    mTable->Change(600, [](Sim::Process& process) { process.ResidentBytes = 220ULL << 20; });
    refresh();
    EXPECT_EQ(ProcessCatalog::WarningFlagsForApplication(&entry), ProcessEntry::kWarningHighMemory);
    mTable->Change(600, [](Sim::Process& process) { process.ResidentBytes = 200ULL << 20; });
    refresh();
    EXPECT_EQ(ProcessCatalog::WarningFlagsForApplication(&entry), 0);
}

TEST_F(ProcessWarningsTest, AFailedRefreshClearsEveryFigureAndFlag)
{
    Observe(Capture(0, 300, 0));
    EXPECT_EQ(ProcessCatalogTesting::HistorySize(), 1);
    auto row = Capture(2, 300, 1.8);
    Observe(row);
    ProcessCatalog::ResetResourceRows({row});
    EXPECT_EQ(ProcessCatalogTesting::HistorySize(), 0);
    EXPECT_FALSE(row->HasCPUPercent);
    EXPECT_FALSE(row->HasMemoryPercent);
    EXPECT_EQ(row->ResourceWarningFlags, 0);
    EXPECT_EQ(ProcessCatalog::WarningFlagsForProcess(row.get()), 0);
}

#include "ProcessFixture.h"

#include "platform/sim/SimWorkspace.h"
#include "processes/ProcessCatalogEvents.h"

#include <functional>

#include <optional>

namespace {

// The catalogue at rest: no window shows its rows and no alert watches
// them, so the passes' thread reads on its own clock into a queue and the
// main thread takes the samples in only when something reads the catalogue.
// A "period" is the monitor's 2 s on the simulated clock and one reading of
// the worker, which reads in tests only when told.
class ProcessCatalogRestTest : public TestSupport::ProcessFixture {
protected:
    void SetUp() override
    {
        TestSupport::ProcessFixture::SetUp();
        // Out of rest the monitor ticks only when a test says: the passes
        // taken in are counted.
        ProcessCatalogTesting::HoldMonitor();
        mWorkspace = &TestSupport::FreshSim<Platform::Workspace, Platform::Sim::SimWorkspace>();
        mTable->SetClocks(1000.0, 1700000000.0);
        mTable->SetPhysicalMemory(1ULL << 30);
        Put(20, "editor");
        Put(21, "viewer");
        mRunning = {Application(20, QStringLiteral("org.example.Editor"), QStringLiteral("Editor")),
                    Application(21, QStringLiteral("org.example.Viewer"), QStringLiteral("Viewer"))};
        RunningApplicationSourceTesting::SetRunningApplications(mRunning);
        // The main thread's consumer of each sample taken in: what it saw of
        // the editor's memory.
        mListener.emplace();
        QObject::connect(&ProcessCatalog::Events(), &ProcessCatalogEvents::ScanCompleted, &*mListener,
                         [this](const ProcessRows& rows) {
                             for (const auto& row : rows) {
                                 if (row->PID == 20) {
                                     mTaken.append(row->MemoryFootprintBytes);
                                 }
                             }
                         });
    }

    void TearDown() override
    {
        mListener.reset();
        TestSupport::ProcessFixture::TearDown();
    }

    // The catalogue started, its first pass taken in and at rest.
    void StartAtRest()
    {
        ProcessCatalog::Initialize();
        ASSERT_TRUE(TestSupport::WaitUntil([] { return ProcessCatalogTesting::AtRest(); }));
        mTaken.clear();
    }

    // One period in which the editor holds that many MiB and uses the CPU
    // for the share of the period given.
    void Period(quint64 mebibytes, double busy = 0, bool mainThreadRuns = true)
    {
        mTable->Advance(2.0);
        mTable->Change(20, [mebibytes, busy](Sim::Process& process) {
            process.ResidentBytes = mebibytes << 20;
            process.UserNanoseconds += static_cast<quint64>(busy * 2e9);
        });
        ASSERT_TRUE(ProcessCatalogTesting::ReadAtRest());
        if (mainThreadRuns) {
            TestSupport::RunPendingCalls();
        }
    }

    static QStringList Names(const ProcessRows& rows)
    {
        QStringList names;
        for (const auto& row : rows) {
            names.append(row->Name);
        }
        return names;
    }

    ApplicationEntry EntryOf(const Running& running) const
    {
        ApplicationEntry entry;
        entry.IsRunning = true;
        entry.ProcessID = running.ProcessID;
        entry.BundleIdentifier = running.BundleIdentifier;
        entry.BundlePath = running.BundlePath;
        entry.LaunchToken = ProcessCatalog::NativeToken(running.LaunchDate);
        return entry;
    }

    Platform::Sim::SimWorkspace* mWorkspace = nullptr;
    QList<Running> mRunning;
    QList<quint64> mTaken;
    std::optional<QObject> mListener;
};

TEST_F(ProcessCatalogRestTest, AtRestTheMainThreadTakesNoSampleUntilAReadTakesThemAllInOrder)
{
    StartAtRest();
    EXPECT_FALSE(ProcessCatalogTesting::MonitorTimerActive()) << "the main thread's 2 s timer runs at rest";
    QList<quint64> read;
    for (quint64 mebibytes = 10; mebibytes < 15; ++mebibytes) {
        Period(mebibytes);
        read.append(mebibytes << 20);
    }
    EXPECT_TRUE(mTaken.isEmpty()) << "the main thread took samples in while nothing read the catalogue";
    EXPECT_EQ(ProcessCatalogTesting::QueuedSamples(), 5);

    const ProcessRows rows = ProcessCatalog::Snapshot();
    EXPECT_EQ(mTaken, read);
    EXPECT_EQ(ProcessCatalogTesting::QueuedSamples(), 0);
    ASSERT_EQ(Names(rows), (QStringList{QStringLiteral("Editor"), QStringLiteral("Viewer")}));
    EXPECT_EQ(rows.first()->MemoryFootprintBytes, 14ULL << 20);

    // Every kind of read takes the samples in before it answers.
    const ApplicationEntry editor = EntryOf(mRunning.first());
    const auto process = rows.first();
    const QList<std::function<void()>> reads{
        [] { ProcessCatalog::Snapshot(); },
        [] { ProcessCatalog::PublishedRows(); },
        [] { ProcessCatalog::Revision(); },
        [] { ProcessCatalog::StatusText(); },
        [] { ProcessCatalog::LastError(); },
        [&editor] { ProcessCatalog::WarningFlagsForApplication(&editor); },
        [&process] { ProcessCatalog::WarningFlagsForProcess(process.get()); },
    };
    quint64 mebibytes = 20;
    for (const auto& readNow : reads) {
        const qsizetype taken = mTaken.size();
        Period(++mebibytes);
        EXPECT_EQ(mTaken.size(), taken) << "taken in before read " << mebibytes - 20;
        readNow();
        ASSERT_EQ(mTaken.size(), taken + 1) << "not taken in by read " << mebibytes - 20;
        EXPECT_EQ(mTaken.last(), mebibytes << 20);
    }
    EXPECT_TRUE(ProcessCatalogTesting::AtRest());
}

TEST_F(ProcessCatalogRestTest, TheQueueNeverPassesItsBoundAndLosesNoSample)
{
    StartAtRest();
    const int bound = ProcessCatalogTesting::MaxQueuedSamples();
    ASSERT_GT(bound, 1);
    QList<quint64> read;
    for (int period = 1; period <= 2 * bound + 3; ++period) {
        Period(static_cast<quint64>(period));
        read.append(static_cast<quint64>(period) << 20);
        ASSERT_LE(ProcessCatalogTesting::QueuedSamples(), bound) << "period " << period;
    }
    // A full queue had the main thread take all but the newest in, in order.
    EXPECT_EQ(mTaken, read.mid(0, mTaken.size()));
    EXPECT_GE(mTaken.size(), read.size() - bound);
    EXPECT_LT(mTaken.size(), read.size());
    ProcessCatalog::Snapshot();
    EXPECT_EQ(mTaken, read);

    // A main thread too busy to take them in meanwhile: the queue stays full.
    for (int period = 0; period < bound + 3; ++period) {
        Period(1, 0, false);
    }
    EXPECT_EQ(ProcessCatalogTesting::QueuedSamples(), bound);
}

// Samples taken in late are judged as when they were read: a minute's
// history raises the warnings it would have raised sample by sample.
TEST_F(ProcessCatalogRestTest, SamplesTakenInLateKeepTheirHistory)
{
    StartAtRest();
    const ApplicationEntry editor = EntryOf(mRunning.first());
    for (int period = 0; period < 8; ++period) {
        Period(300, 1.0); // 29 % of the memory, a whole core
    }
    EXPECT_EQ(ProcessCatalog::WarningFlagsForApplication(&editor),
              ProcessEntry::kWarningHighCPU | ProcessEntry::kWarningHighMemory);
}

// An application that starts or ends at rest is read from then on, so a
// menu opened just after shows it as it is now.
TEST_F(ProcessCatalogRestTest, AtRestTheReadingFollowsApplicationsThatStartAndEnd)
{
    StartAtRest();
    Put(22, "player");
    mRunning.append(Application(22, QStringLiteral("org.example.Player"), QStringLiteral("Player")));
    RunningApplicationSourceTesting::SetRunningApplications(mRunning);
    mWorkspace->Send(Platform::WorkspaceEvent::Launched);
    Period(10);
    EXPECT_EQ(Names(ProcessCatalog::Snapshot()),
              (QStringList{QStringLiteral("Editor"), QStringLiteral("Player"), QStringLiteral("Viewer")}));

    Period(11);
    mRunning.removeAt(1);
    RunningApplicationSourceTesting::SetRunningApplications(mRunning);
    mWorkspace->Send(Platform::WorkspaceEvent::Terminated);
    // The sample read while it still ran is taken in as it is now.
    EXPECT_EQ(Names(ProcessCatalog::Snapshot()), (QStringList{QStringLiteral("Editor"), QStringLiteral("Player")}));
    EXPECT_TRUE(ProcessCatalogTesting::AtRest());
}

// Something that shows or watches every scan ends the rest: the queued
// samples come first, then the 2 s monitor of the main thread runs again.
TEST_F(ProcessCatalogRestTest, AWindowThatShowsTheRowsEndsTheRest)
{
    StartAtRest();
    Period(10);
    Period(11);
    ProcessCatalog::SetProcessesWindowVisible(true, false);
    EXPECT_FALSE(ProcessCatalogTesting::AtRest());
    EXPECT_EQ(mTaken, (QList<quint64>{10ULL << 20, 11ULL << 20}));
    ASSERT_TRUE(SettleRefresh());
    EXPECT_TRUE(ProcessCatalogTesting::MonitorTimerActive());
    EXPECT_EQ(mTaken.size(), 3) << "the window's own pass";

    ProcessCatalog::SetProcessesWindowVisible(false, false);
    ASSERT_TRUE(TestSupport::WaitUntil([] { return ProcessCatalogTesting::AtRest(); }));
    EXPECT_FALSE(ProcessCatalogTesting::MonitorTimerActive());
}

} // namespace

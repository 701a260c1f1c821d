#include "ProcessFixture.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include <unistd.h>

using Platform::ProcessReading;

namespace {

class ProcessScanPassTest : public TestSupport::ProcessFixture {
protected:
    // Runs one pass to its posted result.
    ProcessScanResult Scan(bool includeAll, bool includeOwned, const QList<qint32>& pids,
                           const std::function<void(ProcessScanPass&)>& beforeStart = {})
    {
        ProcessScanPass thread(1, includeAll, includeOwned, pids);
        ProcessScanResult result;
        int posted = 0;
        thread.SetResultHandler([&](ProcessScanPass*, const ProcessScanResult& delivered) {
            result = delivered;
            ++posted;
        });
        if (beforeStart) {
            beforeStart(thread);
        }
        thread.Start();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return posted > 0; }, 10000));
        thread.Wait();
        TestSupport::Spin(20);
        EXPECT_EQ(posted, 1);
        return result;
    }

    static QList<qint32> Pids(const ProcessScanResult& result)
    {
        QList<qint32> pids;
        for (const ProcessRecord& record : result.rows) {
            pids.append(record.pid);
        }
        return pids;
    }

    void SetUpTable()
    {
        Put(10, "mine");
        Put(11, "theirs", kOtherUser);
        Put(12, "setuid");
        mTable->Change(12, [](Sim::Process& process) { process.Identity.EffectiveUserID = 0; });
        Put(13, "closed");
        mTable->Change(13, [](Sim::Process& process) { process.Outcome = ProcessReading::Outcome::Unavailable; });
        Put(14, "app", kOtherUser);
    }
};

} // namespace

TEST_F(ProcessScanPassTest, TheScopeDecidesWhichProcessesAreReadAndKept)
{
    SetUpTable();
    struct Case {
        bool all;
        bool owned;
        QList<qint32> rows;
    };
    const Case cases[] = {
        {false, false, {14, 13}},            // given ids only: kept whoever owns them, placeholders too
        {false, true, {14, 13, 10}},         // plus the user's own readable processes
        {true, false, {14, 13, 10, 11, 12}}, // everything, given ids first
        {true, true, {14, 13, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        const ProcessScanResult result = Scan(c.all, c.owned, {14, 13, 14});
        EXPECT_EQ(Pids(result), c.rows) << c.all << c.owned;
        EXPECT_TRUE(result.failure.isEmpty());
        EXPECT_FALSE(result.limited);
        EXPECT_FALSE(result.cancelled);
    }
    EXPECT_GE(mTable->FinishedPasses(), 4);
}

TEST_F(ProcessScanPassTest, NothingAskedForGivesAnEmptyResult)
{
    SetUpTable();
    const ProcessScanResult result = Scan(false, false, {});
    EXPECT_TRUE(result.rows.isEmpty());
    EXPECT_TRUE(result.failure.isEmpty());
    EXPECT_FALSE(result.limited);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(mTable->ReadCount(), 0);
}

TEST_F(ProcessScanPassTest, ACancelStopsTheReadingAndIsReported)
{
    SetUpTable();
    const ProcessScanResult early = Scan(true, false, {14}, [](ProcessScanPass& thread) { thread.RequestCancel(); });
    EXPECT_TRUE(early.rows.isEmpty());
    EXPECT_TRUE(early.cancelled);

    // Asked to stop while the second process is read: what was read is posted.
    std::atomic<ProcessScanPass*> running{nullptr};
    mTable->SetBeforeRead([&](qint32 pid) {
        if (pid == 10 && running) {
            running.load()->RequestCancel();
        }
    });
    const ProcessScanResult late = Scan(true, false, {14}, [&](ProcessScanPass& thread) { running = &thread; });
    EXPECT_EQ(Pids(late), (QList<qint32>{14, 10}));
    EXPECT_TRUE(late.cancelled);
}

TEST_F(ProcessScanPassTest, TheReadingDeadlineCutsThePassShort)
{
    SetUpTable();
    // Each reading takes a second of the scripted clock: the third starts at
    // 2.0 s and is not begun.
    mTable->SetBeforeRead([this](qint32) { mTable->Advance(1.0); });
    const ProcessScanResult result = Scan(true, false, {});
    EXPECT_EQ(Pids(result), (QList<qint32>{10, 11}));
    EXPECT_TRUE(result.limited);
    EXPECT_TRUE(result.failure.isEmpty());
}

TEST_F(ProcessScanPassTest, TheIdCapAndACutSystemListMarkThePassLimited)
{
    QList<qint32> exactly;
    for (qint32 pid = 1; pid <= ProcessScanPass::kMaxProcessIds; ++pid) {
        exactly.append(pid);
    }
    EXPECT_FALSE(Scan(false, false, exactly).limited);
    QList<qint32> more = exactly;
    more.append(1); // already listed, yet past the cap
    const ProcessScanResult capped = Scan(false, false, more);
    EXPECT_TRUE(capped.limited);
    EXPECT_EQ(capped.rows.size(), ProcessScanPass::kMaxProcessIds);

    mTable->SetListLimited(true);
    Put(10, "mine");
    EXPECT_TRUE(Scan(true, false, {}).limited);
}

TEST_F(ProcessScanPassTest, AnUnusableProcessListFailsThePassWithItsSentence)
{
    SetUpTable();
    mTable->SetListFailure(QStringLiteral("The operating system did not provide a process list."));
    const ProcessScanResult result = Scan(true, false, {14});
    EXPECT_EQ(result.failure,
              QStringLiteral("The process inventory could not be refreshed. The operating system did not provide a "
                             "process list."));
    EXPECT_TRUE(result.rows.isEmpty());
}

// An error raised inside the pass, on the worker, ends the pass with the
// rows read so far and the failure text, not the program.
TEST_F(ProcessScanPassTest, AnErrorInsideThePassBecomesItsFailureText)
{
    SetUpTable();
    mTable->SetBeforeRead([](qint32 pid) {
        if (pid == 13) {
            throw std::runtime_error("The reading broke.");
        }
    });
    const ProcessScanResult result = Scan(true, false, {10, 11, 13, 14});
    mTable->SetBeforeRead({});
    EXPECT_EQ(result.failure, QStringLiteral("The process inventory could not be refreshed. The reading broke."));
    EXPECT_EQ(Pids(result), (QList<qint32>{10, 11}));
    EXPECT_FALSE(result.cancelled);
}

// Texts kept from an earlier pass are used again only for the very process
// they were made for: a new name, program or start under the same id (or
// the same id after a pass without it) gives texts of its own.
TEST_F(ProcessScanPassTest, AProcessThatChangedUnderItsIdGetsNewTexts)
{
    struct Case {
        const char* What;
        std::function<void(Sim::Process&)> Change;
        QString Name;
        QString Path;
        QString Token;
    };
    const Case cases[] = {
        {"unchanged", [](Sim::Process&) {}, "mine", "/usr/bin/mine", "1700000010:0"},
        {"renamed", [](Sim::Process& p) { p.Identity.CommandName = "renamed"; }, "renamed", "/usr/bin/mine",
         "1700000010:0"},
        {"given a process name", [](Sim::Process& p) { p.Identity.ProcessName = "long-name"; }, "long-name",
         "/usr/bin/mine", "1700000010:0"},
        {"another program", [](Sim::Process& p) { p.Path = "/opt/other"; }, "mine", "/opt/other", "1700000010:0"},
        {"path withheld", [](Sim::Process& p) { p.Path.clear(); }, "mine", "", "1700000010:0"},
        {"a new start", [](Sim::Process& p) { p.Identity.StartMicroseconds = 5; }, "mine", "/usr/bin/mine",
         "1700000010:5"},
    };
    for (const Case& c : cases) {
        Put(10, "mine");
        ASSERT_EQ(Scan(true, false, {}).rows.size(), 1) << c.What;
        mTable->Change(10, c.Change);
        const ProcessScanResult again = Scan(true, false, {});
        ASSERT_EQ(again.rows.size(), 1) << c.What;
        EXPECT_EQ(again.rows.at(0).name, c.Name) << c.What;
        EXPECT_EQ(again.rows.at(0).path, c.Path) << c.What;
        EXPECT_EQ(again.rows.at(0).token, c.Token) << c.What;
        EXPECT_EQ(again.rows.at(0).status.isEmpty(), !c.Path.isEmpty()) << c.What;
    }
}

// The passes' thread ends at the catalogue's shutdown instead of living on
// past what its passes read, and the next pass starts it again.
TEST_F(ProcessScanPassTest, TheCatalogueShutdownEndsThePassesThread)
{
    Put(10, "mine");
    std::atomic<pid_t> reader{0};
    mTable->SetBeforeRead([&reader](qint32) { reader = gettid(); });
    ASSERT_EQ(Pids(Scan(false, false, {10})), QList<qint32>{10});
    const QString task = QStringLiteral("/proc/self/task/%1").arg(reader.load());
    ASSERT_TRUE(QFileInfo::exists(task));

    ProcessCatalog::Shutdown();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !QFileInfo::exists(task); })) << "the thread lives on";

    reader = 0;
    EXPECT_EQ(Pids(Scan(false, false, {10})), QList<qint32>{10});
    EXPECT_NE(reader.load(), 0);
}

// At rest with no application running, the monitor's pass has nothing to
// read: it ends without starting, or waking, the passes' thread.
TEST_F(ProcessScanPassTest, APassWithNothingToReadWakesNoThread)
{
    SetUpTable();
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    ProcessCatalog::Shutdown();
    const QStringList before = threads();
    const ProcessScanResult result = Scan(false, false, {});
    EXPECT_TRUE(result.rows.isEmpty());
    EXPECT_EQ(threads(), before) << "the pass started a thread";
    EXPECT_EQ(mTable->ReadCount(), 0);
}

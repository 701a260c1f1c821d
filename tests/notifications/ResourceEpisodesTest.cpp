/*
 * Checks when Observe turns a process's warning flags into an alert and when it holds back. The
 * state keeps an episode per process that remembers which warnings were announced and when, and
 * the tests read it next to the requests that reached the simulated service. A typical test starts
 * monitoring, feeds rows to Observe, moves the clocks, takes new samples and feeds the rows again.
 * The waits are tested at their edges, so the seconds in the Advance calls add up to exact limits.
 */
#include "NotificationsFixture.h"

#include <functional>

namespace {

using ResourceNotifications::kFlagCPU;
using ResourceNotifications::kFlagMemory;

class ResourceEpisodesTest : public TestSupport::NotificationsFixture {
protected:
    void Observe(const QList<std::shared_ptr<ProcessEntry>>& rows) { ResourceNotifications::Observe(rows); }
    // A process without an episode gets the default one, so a Notified of 0 can mean either
    // unmarked or not in the table. Use the reference at once, because a later Observe may change
    // the table. StartMonitoring has to come first, as Episodes is dereferenced unchecked.
    const ResourceEpisode& Episode(const ProcessEntry& entry)
    {
        static const ResourceEpisode none;
        const auto found = State().Episodes->constFind(ResourceNotifications::ProcessKey(&entry));
        return found == State().Episodes->cend() ? none : *found;
    }
};

TEST_F(ResourceEpisodesTest, OneAlertPerEpisodeReArmedOnlyByAFreshLowReading)
{
    StartMonitoring();
    auto busy = Process(600, kFlagCPU | kFlagMemory, 312.4, 27.2);
    Observe({busy});
    ASSERT_EQ(SentCount(), 1);
    const Platform::NotificationRequest& first = mCenter->Added().first().Request;
    EXPECT_EQ(first.Title, QStringLiteral("worker-600"));
    EXPECT_EQ(first.Body, QStringLiteral("CPU use has stayed high (312% of one core). "
                                         "Memory use has stayed high (27% of system RAM)."));
    EXPECT_TRUE(first.Identifier.startsWith(QStringLiteral("Vantrel.Resource.600.1690000600:250000.")));
    EXPECT_EQ(first.ThreadIdentifier, QStringLiteral("Vantrel.Resource.600.1690000600:250000"));
    EXPECT_DOUBLE_EQ(first.TriggerSeconds, 0.1);
    // 3 is the CPU and memory flags together: one request announced both.
    EXPECT_EQ(Episode(*busy).Notified, 3);

    // While the warning stands nothing more goes out.
    Advance(20);
    Sample(*busy, kFlagCPU | kFlagMemory, 300, 27);
    Observe({busy});
    EXPECT_EQ(SentCount(), 1);

    // A low reading older than 8 s, or stamped in the future, clears nothing.
    Sample(*busy, 0, 10, 27);
    // The reading is now 9 s old, just past the 8 s allowed. The next step stamps it 1 s ahead of
    // the clock instead.
    Advance(9);
    Observe({busy});
    busy->ResourceSampledAt = mTable->MonotonicSeconds() + 1;
    Observe({busy});
    EXPECT_EQ(Episode(*busy).Notified, 3);

    // A fresh one clears the CPU mark; a new rise within 600 s still waits.
    Sample(*busy, 0, 10, 27);
    Observe({busy});
    // The flags were 0 for both kinds, yet only the CPU mark went: 10% counts as low, while memory
    // at 27% does not.
    EXPECT_EQ(Episode(*busy).Notified, kFlagMemory);
    Advance(20);
    Sample(*busy, kFlagCPU | kFlagMemory, 95, 27);
    Observe({busy});
    EXPECT_EQ(SentCount(), 1);

    // 600 s after the first alert the CPU warning alone is announced again.
    Advance(600 - 49);
    Sample(*busy, kFlagCPU | kFlagMemory, 95, 27);
    Observe({busy});
    ASSERT_EQ(SentCount(), 2);
    EXPECT_EQ(mCenter->Added().last().Request.Body,
              QStringLiteral(
                  "CPU use has stayed high (95% of one core). Memory use has stayed high (27% of system RAM)."));
    // The body describes both standing warnings, but the request is recorded for CPU alone, since
    // memory was still marked as announced.
    EXPECT_EQ(State().OwnedRequests->value(mCenter->Added().last().Request.Identifier).Flags, kFlagCPU);
    EXPECT_NE(mCenter->Added().first().Request.Identifier, mCenter->Added().last().Request.Identifier);
}

TEST_F(ResourceEpisodesTest, TheCooldownHoldsOnBothClocksWhenTheWallClockIsSetBack)
{
    StartMonitoring();
    auto busy = Process(601, kFlagCPU);
    Observe({busy});
    ASSERT_EQ(SentCount(), 1);
    const double alertWall = mTable->WallSeconds();
    Sample(*busy, 0, 10, 5);
    // Clears the CPU mark, so that from here on only the cooldown can hold the alert back.
    Observe({busy});

    // 700 s later by the monotonic clock, but the wall clock went back an hour.
    mTable->SetClocks(mTable->MonotonicSeconds() + 700, alertWall - 3600 + 700);
    Sample(*busy, kFlagCPU, 95, 5);
    Observe({busy});
    EXPECT_EQ(SentCount(), 1);

    // Both clocks move on by 3500 s, which puts the wall clock exactly 600 s after the alert. It
    // also stays below the 3600 s after which an unseen episode is dropped.
    mTable->SetClocks(mTable->MonotonicSeconds() + 3500, alertWall + 600);
    Sample(*busy, kFlagCPU, 95, 5);
    Observe({busy});
    EXPECT_EQ(SentCount(), 2);
}

TEST_F(ResourceEpisodesTest, ThreeAlertsPerPassAndTenSecondsBetweenAlertingPasses)
{
    StartMonitoring();
    QList<std::shared_ptr<ProcessEntry>> rows;
    for (qint32 pid = 610; pid < 614; ++pid) {
        rows.append(Process(pid, kFlagCPU));
    }
    // Rows are taken in list order: 610, 611 and 612 use up the pass, and 613 is left unmarked so
    // that it can come later.
    Observe(rows);
    ASSERT_EQ(SentCount(), 3);
    EXPECT_EQ(mCenter->Added().last().Request.Title, QStringLiteral("worker-612"));
    EXPECT_EQ(Episode(*rows[3]).Notified, 0);

    // 6 s is too soon for another alerting pass. This pass sends nothing and so must not restart
    // the wait, or the 4 s that follow would not be enough.
    Advance(6);
    for (auto& row : rows) {
        Sample(*row, kFlagCPU, 95, 5);
    }
    Observe(rows);
    EXPECT_EQ(SentCount(), 3);
    EXPECT_EQ(Episode(*rows[3]).Notified, 0);

    // 6 + 4 = 10 s since the alerting pass. The first three are already marked, so only 613 goes
    // out.
    Advance(4);
    for (auto& row : rows) {
        Sample(*row, kFlagCPU, 95, 5);
    }
    Observe(rows);
    ASSERT_EQ(SentCount(), 4);
    EXPECT_EQ(mCenter->Added().last().Request.Title, QStringLiteral("worker-613"));
}

TEST_F(ResourceEpisodesTest, AFullTableTakesNoNewProcessUntilPruned)
{
    StartMonitoring();
    // Fills the table to its 512 places with episodes seen just now, on both clocks, so none is
    // old enough to be dropped.
    for (int i = 0; i < 512; ++i) {
        ResourceEpisode old;
        old.Seen = mTable->MonotonicSeconds();
        old.SeenWall = mTable->WallSeconds();
        State().Episodes->insert(QStringLiteral("old%1").arg(i), old);
    }
    auto busy = Process(620, kFlagMemory);
    Observe({busy});
    EXPECT_EQ(SentCount(), 0);
    EXPECT_EQ(State().Episodes->size(), 512);

    // The old episodes were last seen 3600 s ago and are dropped in the same pass that admits the
    // new process, which leaves one entry.
    Advance(3600);
    Sample(*busy, kFlagMemory, 5, 30);
    Observe({busy});
    EXPECT_EQ(SentCount(), 1);
    EXPECT_EQ(State().Episodes->size(), 1);
}

TEST_F(ResourceEpisodesTest, AFailedSendMarksNothingAndIsTriedAgain)
{
    StartMonitoring();
    mCenter->SetAddRefusal(QStringLiteral("The session bus cannot be reached."));
    auto busy = Process(630, kFlagCPU);
    Observe({busy});
    EXPECT_EQ(SentCount(), 0);
    EXPECT_EQ(Episode(*busy).Notified, 0);
    // Neither the process's cooldown nor the wait between passes may start on a failure. That is
    // why the second Observe below succeeds without the clocks moving.
    EXPECT_EQ(Episode(*busy).LastAlert, 0);
    EXPECT_EQ(State().LastBatch, 0);
    // The user-facing text is a fixed sentence; the service's own reason does not appear in it.
    EXPECT_EQ(ResourceNotifications::LastError(),
              QStringLiteral("An alert could not be delivered. Check the desktop's notification service."));

    mCenter->SetAddRefusal(QString());
    Observe({busy});
    EXPECT_EQ(SentCount(), 1);
    EXPECT_EQ(Episode(*busy).Notified, kFlagCPU);
}

TEST_F(ResourceEpisodesTest, SkipsProcessesThatAreNotTheUsersOwn)
{
    struct Case {
        const char* what;
        std::function<void(ProcessEntry&)> change;
    };
    const std::vector<Case> cases{
        {"the program itself", [](ProcessEntry& e) { e.PID = Table::kOwnPID; }},
        {"another user", [](ProcessEntry& e) { e.UserID = 502; }},
        {"another effective user", [](ProcessEntry& e) { e.EffectiveUserID = 0; }},
        {"pid 1", [](ProcessEntry& e) { e.PID = 1; }},
        {"no start time", [](ProcessEntry& e) { e.StartSeconds = 0; }},
        {"no start token", [](ProcessEntry& e) { e.StartToken.clear(); }},
        {"no executable", [](ProcessEntry& e) { e.ExecutablePath.clear(); }},
        {"unreadable", [](ProcessEntry& e) { e.IsReadable = false; }},
        {"a window-less process while only applications are watched",
         [](ProcessEntry&) { CorePreferences::SetPrefsValue(PreferenceKeys::ResourceNotificationsBackground, false); }},
        {"an application the desktop does not list",
         [](ProcessEntry& e) {
             e.IsGUI = true;
             e.Application = std::make_shared<ApplicationEntry>();
         }},
    };
    StartMonitoring();
    for (const Case& test : cases) {
        // One case switches this preference off, so it is switched on again before each case.
        CorePreferences::SetPrefsValue(PreferenceKeys::ResourceNotificationsBackground, true);
        auto entry = Process(640, 0);
        // The change comes before Sample, which files the catalogue's row under the entry's
        // current pid and copies its fields as they are then.
        test.change(*entry);
        Sample(*entry, kFlagCPU, 95, 5);
        Observe({entry});
        EXPECT_EQ(SentCount(), 0) << test.what;
        // A skipped process must not take up a place in the table either.
        EXPECT_TRUE(State().Episodes->isEmpty()) << test.what;
    }
}

TEST_F(ResourceEpisodesTest, AlertsOnlyForTheKindsSwitchedOn)
{
    // CPU alerts are off although the CPU flag is raised below, so that warning is neither
    // mentioned nor marked.
    StartMonitoring(false, true, true);
    auto busy = Process(650, kFlagCPU | kFlagMemory, 95, 30);
    Observe({busy});
    ASSERT_EQ(SentCount(), 1);
    EXPECT_EQ(mCenter->Added().first().Request.Body, QStringLiteral("Memory use has stayed high (30% of system RAM)."));
    EXPECT_EQ(Episode(*busy).Notified, kFlagMemory);

    // Nothing at all while monitoring may not run, not even pruning.
    CorePreferences::SetPrefsValue(PreferenceKeys::ResourceNotificationsMemory, false);
    Advance(4000);
    Observe({});
    EXPECT_EQ(State().Episodes->size(), 1);
}

} // namespace

/*
 * Drives the resource alert module against a fake notification center, a fake process table and a
 * clock that Advance() moves. The usual round is that the module sends a tagged request, the test
 * answers through the center's delegate, the answer waits as an event, and the next Tick() takes
 * it up. A direct answer therefore changes nothing in State() until a tick, or the main thread's
 * event loop, has run. Together the tests follow the module from start through permission,
 * settings reads, alerts and clicks to its final shutdown.
 */
#include "NotificationsFixture.h"

#include "core/StartupTesting.h"
#include "notifications/ResourceNotificationEvents.h"
#include "support/EventLoop.h"
#include "windows/messages/MessagePane.h"

#include <chrono>
#include <thread>

namespace {

using ResourceNotifications::kFlagCPU;
using ResourceNotifications::kFlagMemory;
namespace Module = ResourceNotifications;

// Adds to the shared fixture what these tests need to step the module by hand and to imitate the
// service and the system.
class ResourceNotificationsModuleTest : public TestSupport::NotificationsFixture {
protected:
    // Runs one pass of the module directly, so a test decides when waiting answers are handled and
    // need not wait for the 2.5 s timer.
    void Tick() { ResourceNotificationsTesting::Tick(); }
    std::shared_ptr<Platform::NotificationCenterDelegate> Delegate() { return mCenter->Delegate(); }

    // The process in the system's table as the catalogue would read it.
    void Run(const ProcessEntry& entry, quint64 startSeconds)
    {
        // The start time is a separate argument, so a test can put the same PID in the table with
        // another start and so imitate a PID that was reused.
        Table::Process process = Table::Make(entry.PID, kUser, startSeconds, entry.Name.toUtf8(),
                                             entry.ExecutablePath.toUtf8());
        // The microseconds are copied from the entry, which leaves the seconds as the one part of
        // the start time that can differ.
        process.Identity.StartMicroseconds = entry.StartMicroseconds;
        mTable->Put(process);
    }

    // The click on a sent alert, as the service reports it.
    void ClickOn(int sent)
    {
        // The index follows the order of sending and must be below the number of requests sent, so
        // tests assert SentCount() before clicking. Identifier and payload are those of the
        // request itself, which lets the click pass the bridge's strict check.
        const Platform::NotificationRequest& request = mCenter->Added().at(sent).Request;
        const Platform::NotificationResponse response{Platform::DefaultNotificationAction(), request.Identifier,
                                                      request.UserInfo};
        Delegate()->ResponseReceived(&response);
    }

    // PIDs in the order in which their info was requested. It stays empty unless a test connects
    // to ProcessInfoRequested.
    QList<qint32> mOpened;
};

TEST_F(ResourceNotificationsModuleTest, StartsOnceStopsForGoodAndWithdrawsWhatIsPending)
{
    Module::Initialize();
    QPointer<QTimer> timer = State().Timer;
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 2500);
    // A second start must keep the running timer; a replacement would make the comparison below
    // fail. The status is still -1 because no settings have been answered yet.
    Module::Initialize();
    EXPECT_EQ(State().Timer, timer);
    EXPECT_EQ(State().AuthorizationStatus, -1);

    // One owned request and one unread answer are planted, so that Shutdown() has something to
    // withdraw and something to discard.
    State().OwnedRequests->insert(QStringLiteral("Vantrel.Resource.1.2:3.4"), {QStringLiteral("k"), kFlagCPU});
    Delegate()->AuthorizationCompleted(true, QString(), QStringLiteral("authorization:9"));
    Module::Shutdown();
    EXPECT_TRUE(State().Closing);
    EXPECT_FALSE(State().Timer);
    ASSERT_EQ(mCenter->PendingRemovals().size(), 1);
    EXPECT_EQ(mCenter->PendingRemovals().first(), QStringList{QStringLiteral("Vantrel.Resource.1.2:3.4")});
    EXPECT_TRUE(State().Center->TakeEvents().isEmpty());
    EXPECT_FALSE(State().Episodes.has_value());
    EXPECT_FALSE(Module::CanMonitor());
    EXPECT_EQ(Module::PermissionStatusText(), QString());

    // Shutdown is final: repeating it sends no second removal, and a later Initialize() does not
    // clear Closing.
    Module::Shutdown();
    Module::Initialize();
    EXPECT_TRUE(State().Closing);
    EXPECT_EQ(mCenter->PendingRemovals().size(), 1);
}

TEST_F(ResourceNotificationsModuleTest, WithoutTheServiceNothingIsAskedAndTheStatusSaysWhy)
{
    mCenter->SetAvailable(false);
    SetAlerts(true, true, true);
    Module::Initialize();
    Tick();
    // -2 stands for a missing service, as opposed to -1 for settings that are not known yet. The
    // two give different status sentences.
    EXPECT_EQ(State().AuthorizationStatus, -2);
    EXPECT_EQ(State().Center, nullptr);
    // Both calls must cope with the null Center, and even a forced refresh sends nothing.
    Module::RequestPermission();
    Module::RefreshAuthorization(true);
    EXPECT_TRUE(mCenter->SettingsTags().isEmpty());
    EXPECT_TRUE(mCenter->AuthorizationTags().isEmpty());
    EXPECT_FALSE(Module::CanMonitor());
    EXPECT_FALSE(Module::MonitorBackgroundProcesses());
    EXPECT_EQ(Module::PermissionStatusText(),
              QStringLiteral("Notifications are unavailable. Start a notification service on the desktop."));
    EXPECT_EQ(Module::PermissionActionTitle(), QStringLiteral("Notification Settings…"));
}

TEST_F(ResourceNotificationsModuleTest, ReadsSettingsEveryFifteenSecondsAndTimesOutAnUnansweredRead)
{
    SetAlerts(true, false, false);
    Module::Initialize();
    Tick();
    ASSERT_EQ(mCenter->SettingsTags().size(), 1);
    EXPECT_EQ(mCenter->SettingsTags().first(), QStringLiteral("settings:1"));
    EXPECT_EQ(Module::PermissionStatusText(), QStringLiteral("Checking notification settings…"));

    // At exactly 15 s the read still counts as pending. Half a second later it is given up, and
    // that same tick sends the second read.
    Advance(15);
    Tick();
    EXPECT_TRUE(State().SettingsPending);
    Advance(0.5);
    Tick();
    EXPECT_EQ(Module::LastError(),
              QStringLiteral("Notification settings are unavailable. Try again from Notifications settings."));
    ASSERT_EQ(mCenter->SettingsTags().size(), 2);

    // The late answer to the first read is ignored; the answer to the second is taken.
    const Platform::NotificationSettings allowed{2, 2, 2};
    Delegate()->SettingsCompleted(&allowed, QStringLiteral("settings:1"));
    Tick();
    // The late answer would have allowed alerts, but its tag "settings:1" no longer matches the
    // outstanding read, so the status stays at -1.
    EXPECT_EQ(State().AuthorizationStatus, -1);
    AnswerSettings();
    EXPECT_EQ(State().AuthorizationStatus, 2);
    EXPECT_EQ(Module::LastError(), QString());
    EXPECT_TRUE(Module::CanMonitor());
    EXPECT_EQ(Module::PermissionStatusText(),
              QStringLiteral(
                  "Notifications are allowed. The desktop's notification service controls how they appear."));

    // Within 15 s no further read, however often the pane asks.
    Advance(5);
    Module::PermissionStatusText();
    Tick();
    EXPECT_EQ(mCenter->SettingsTags().size(), 2);
    // The second read went out at 15.5 s. The tick at 20.5 s was too early for another; this one
    // at 30.5 s comes 15 s after it and sends the third.
    Advance(10);
    Tick();
    EXPECT_EQ(mCenter->SettingsTags().size(), 3);
}

// While alerts are on the settings are read every quarter minute; only an
// answer that differs asks the catalogue for a pass (and a wake-up) of its own.
TEST_F(ResourceNotificationsModuleTest, OnlyChangedSettingsAskForAFreshProcessPass)
{
    ProcessCatalogTesting::Publish({});
    StartMonitoring();
    EXPECT_GE(ProcessCatalogTesting::HeldRefreshes(), 1) << "the first answer allows monitoring";
    // The next policy check takes the background processes in.
    Advance(15);
    Tick();
    AnswerSettings();
    // The baseline is taken here because both the first permission and the policy check after it
    // may ask for passes of their own. From this point a pass can be put down to the answer alone.
    const int refreshes = ProcessCatalogTesting::HeldRefreshes();

    Advance(15);
    Tick();
    AnswerSettings();
    EXPECT_EQ(ProcessCatalogTesting::HeldRefreshes(), refreshes) << "the same answer";

    Advance(15);
    Tick();
    // Just the middle value, the alert setting, moves from 2 to 1. Alerts remain allowed, yet the
    // difference is enough for exactly one more pass.
    AnswerSettings(2, 1, 2);
    EXPECT_EQ(ProcessCatalogTesting::HeldRefreshes(), refreshes + 1) << "the alert style changed";
}

TEST_F(ResourceNotificationsModuleTest, AReadTheServiceDoesNotAnswerShowsTheUnavailableStateAtOnce)
{
    SetAlerts(true, false, false);
    Module::Initialize();
    Tick();
    ASSERT_EQ(mCenter->SettingsTags().size(), 1);
    EXPECT_EQ(Module::PermissionStatusText(), QStringLiteral("Checking notification settings…"));

    // The service is gone: the call fails at once, long before the time-out.
    Delegate()->SettingsCompleted(nullptr, mCenter->SettingsTags().last());
    Tick();
    // No time has passed since the read was sent, so what ends the wait is the null answer with
    // the matching tag and not the 15 s limit.
    EXPECT_FALSE(State().SettingsPending);
    EXPECT_EQ(Module::PermissionStatusText(),
              QStringLiteral("Notifications are unavailable. Start a notification service on the desktop."));
    EXPECT_EQ(Module::PermissionActionTitle(), QStringLiteral("Notification Settings…"));
    EXPECT_FALSE(Module::CanMonitor());

    // A later read that is answered brings the settings back.
    Advance(15);
    // A failed read is not final: once 15 s have passed, the regular reading goes on and can
    // restore the status.
    Tick();
    ASSERT_EQ(mCenter->SettingsTags().size(), 2);
    AnswerSettings();
    EXPECT_EQ(State().AuthorizationStatus, 2);
    EXPECT_TRUE(Module::CanMonitor());
}

// Nothing polls for the service's answers: one arriving on another thread
// is taken up by the main thread on its own, and a heartbeat puts the
// module's timer off instead of adding a wake-up beside it.
TEST_F(ResourceNotificationsModuleTest, AnAnswerWakesTheModuleAndAHeartbeatPutsTheTimerOff)
{
    SetAlerts(true, false, false);
    Module::Initialize();
    Tick();
    ASSERT_EQ(mCenter->SettingsTags().size(), 1);
    // The module's own tick would take the answer up as well; held off, so
    // only the wake can while the test waits.
    QPointer<QTimer> timer = State().Timer;
    ASSERT_TRUE(timer && timer->isActive());
    // Changing the interval of an active QTimer restarts it with the new one, so the module's own
    // tick is now a day away.
    timer->setInterval(std::chrono::hours(24));
    const Platform::NotificationSettings allowed{2, 2, 2};
    std::thread answer([&] { Delegate()->SettingsCompleted(&allowed, mCenter->SettingsTags().first()); });
    // The worker uses a local variable by reference, so it is joined before going on. The answer
    // is then delivered, but the status changes when the main thread's events run inside
    // WaitUntil().
    answer.join();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return State().AuthorizationStatus == 2; }));
    EXPECT_TRUE(Module::CanMonitor());

    ASSERT_TRUE(timer && timer->isActive());
    // Timer and check time are both put back by hand, so that a running timer and a time above 0
    // afterwards can come from Heartbeat() alone.
    timer->stop();
    State().LastPolicyCheck = 0;
    Module::Heartbeat();
    EXPECT_TRUE(timer->isActive());
    EXPECT_GT(State().LastPolicyCheck, 0);
}

// With the alerts off and no answer awaited, the module's timer has nothing
// to do at rest and stops; turning an alert on, or a read of the settings
// asked for, starts it again, and the catalogue hears when the alerts start
// to watch every scan.
TEST_F(ResourceNotificationsModuleTest, WithTheAlertsOffTheTimerStopsOnceTheSettingsAreKnown)
{
    SetAlerts(false, false, false);
    Module::Initialize();
    QPointer<QTimer> timer = State().Timer;
    ASSERT_TRUE(timer && timer->isActive());
    Tick();
    EXPECT_TRUE(timer->isActive()) << "stopped while the settings are still being read";
    AnswerSettings();
    EXPECT_FALSE(timer->isActive()) << "the timer runs with nothing to do";

    // After 20 s the last answer is older than 15 s, so merely asking for the status text starts a
    // read. The timer has to run again, or nothing would notice if that read were never answered.
    Advance(20);
    Module::PermissionStatusText();
    EXPECT_TRUE(timer->isActive()) << "a settings read awaits its answer or its time-out";
    AnswerSettings();
    EXPECT_FALSE(timer->isActive());

    // Declared before the scope object below, the counter is destroyed after it and so outlives
    // the installed callback that refers to it.
    int changes = 0;
    ProcessCatalog::Services services;
    services.MonitorBackgroundProcesses = [&changes] {
        ++changes;
        return false;
    };
    const ProcessCatalogTesting::ServicesScope installed(services);
    ProcessCatalog::Initialize();
    Module::SetCPUAlertsEnabled(true);
    EXPECT_TRUE(timer->isActive());
    // Switching the alert on may already call the service, so the count is noted afterwards and
    // the tick must raise it further. The 3 s are longer than the timer's interval of 2.5 s.
    const int asked = changes;
    Advance(3);
    Tick();
    EXPECT_GT(changes, asked) << "the catalogue was not told that the alerts watch";
    EXPECT_TRUE(timer->isActive());
}

TEST_F(ResourceNotificationsModuleTest, StatusSentencesAndButtonTitles)
{
    // Each row gives the complete state and the two texts expected for it. A pending request wins
    // over an error, and an error wins over the sentence for the status. With status 2, one
    // enabled setting is enough: {2, 1, 2} reads as allowed, {2, 1, 1} as alerts being off.
    struct Case {
        qint64 status, alert, center;
        bool pending;
        QString error;
        QString sentence;
        QString title;
    };
    const QString allow = QStringLiteral("Allow Notifications…");
    const QString settings = QStringLiteral("Notification Settings…");
    const std::vector<Case> cases{
        {-1, -1, -1, false, {}, QStringLiteral("Checking notification settings…"), allow},
        {0, 0, 0, false, {}, QStringLiteral("Allow Vantrel to notify you when an enabled alert is triggered."), allow},
        {1,
         2,
         2,
         false,
         {},
         QStringLiteral("Notifications are off for Vantrel in your desktop's notification settings."),
         settings},
        {2,
         1,
         2,
         false,
         {},
         QStringLiteral("Notifications are allowed. The desktop's notification service controls how they appear."),
         settings},
        {2, 1, 1, false, {}, QStringLiteral("Alerts are off in your desktop's notification settings."), settings},
        {3,
         2,
         2,
         false,
         {},
         QStringLiteral("Notifications are delivered quietly. Change this in your desktop's notification settings."),
         settings},
        {4, 2, 2, false, {}, QStringLiteral("Checking notification settings…"), settings},
        {2, 2, 2, false, QStringLiteral("Some failure."), QStringLiteral("Some failure."), settings},
        {2, 2, 2, true, QStringLiteral("Some failure."),
         QStringLiteral("Waiting for the desktop's notification permission…"),
         QStringLiteral("Waiting for the desktop…")},
    };
    Module::Initialize();
    StartupTesting::Reset(); // no settings reads while the sentences are read
    for (const Case& test : cases) {
        // The state is written directly and every row sets the same five fields, so nothing
        // carries over from the row before.
        State().AuthorizationStatus = test.status;
        State().AlertSetting = test.alert;
        State().NotificationCenterSetting = test.center;
        State().PermissionPending = test.pending;
        State().LastError = test.error;
        EXPECT_EQ(Module::PermissionStatusText(), test.sentence) << test.status;
        EXPECT_EQ(Module::PermissionActionTitle(), test.title) << test.status;
    }
    // Status 2 or 3 with either setting enabled allows alerts; 4 does not.
    State().PermissionPending = false;
    // An alert setting of 1 beside a center setting of 2 shows that either one is enough. With the
    // same two values, status 4 is refused.
    State().AuthorizationStatus = 3;
    State().AlertSetting = 1;
    State().NotificationCenterSetting = 2;
    EXPECT_TRUE(Module::SystemPermissionAllowsAlerts());
    State().AuthorizationStatus = 4;
    EXPECT_FALSE(Module::SystemPermissionAllowsAlerts());
}

TEST_F(ResourceNotificationsModuleTest, AsksForPermissionOnceAndReadsTheSettingsAfterTheAnswer)
{
    Module::Initialize();
    Tick();
    ASSERT_EQ(mCenter->SettingsTags().size(), 1);
    // The settings are still unread, so the status is -1 and the button asks for permission; once
    // the user has been refused, the same call opens the desktop's settings.
    Module::PerformPermissionAction();
    ASSERT_EQ(mCenter->AuthorizationTags().size(), 1);
    EXPECT_EQ(mCenter->AuthorizationOptions().first(), 4);
    // Settings reads and permission requests draw on one counter: "settings:1", then
    // "authorization:2", then "settings:3" further down.
    EXPECT_EQ(mCenter->AuthorizationTags().first(), QStringLiteral("authorization:2"));
    EXPECT_TRUE(Module::PermissionRequestPending());
    // A second press while the request is pending must not send another.
    Module::PerformPermissionAction();
    EXPECT_EQ(mCenter->AuthorizationTags().size(), 1);

    // Neither an outdated tag nor an invalid one may end the wait, although both answers say that
    // permission was granted.
    Delegate()->AuthorizationCompleted(true, QString(), QStringLiteral("authorization:1"));
    Delegate()->AuthorizationCompleted(true, QString(), QVariant());
    Tick();
    EXPECT_TRUE(Module::PermissionRequestPending());

    // The upper-case tag still matches, so tags are compared without regard to case. The service's
    // own wording goes to the log, while LastError() holds a fixed sentence for the user.
    Delegate()->AuthorizationCompleted(false, QStringLiteral("denied by policy"), QStringLiteral("AUTHORIZATION:2"));
    Tick();
    EXPECT_FALSE(Module::PermissionRequestPending());
    EXPECT_EQ(Module::LastError(),
              QStringLiteral("The desktop could not allow notifications. Check Vantrel in its notification settings."));
    EXPECT_TRUE(DebugLogging::LogLines()
                    .join(QStringLiteral("\n"))
                    .contains(QStringLiteral("Vantrel notification authorization: denied by policy")));
    // The outstanding read is dropped and a fresh one forced.
    ASSERT_EQ(mCenter->SettingsTags().size(), 2);
    EXPECT_EQ(mCenter->SettingsTags().last(), QStringLiteral("settings:3"));

    // Denied: the button opens the desktop's settings, and says so when it cannot.
    AnswerSettings(1, 1, 1);
    mCenter->SetOpenSettingsResult(false);
    Module::PerformPermissionAction();
    EXPECT_EQ(mCenter->OpenSettingsCount(), 1);
    EXPECT_EQ(Module::LastError(), QStringLiteral("Open your desktop's notification settings and allow Vantrel."));
    EXPECT_EQ(Module::TakePermissionActionFailure(), QString()) << "the status line said it";
}

// Allowed, quiet or without a service, the button opens the desktop's
// settings; when it cannot, the status line goes on saying what is true and
// the failure is told apart, once.
TEST_F(ResourceNotificationsModuleTest, SettingsThatCannotBeOpenedLeaveATrueStatus)
{
    struct Case {
        qint64 Authorization;
        const char* Status;
    };
    const Case cases[] = {
        {2, "Notifications are allowed. The desktop's notification service controls how they appear."},
        {3, "Notifications are delivered quietly. Change this in your desktop's notification settings."},
    };
    StartMonitoring();
    mCenter->SetOpenSettingsResult(false);
    for (const Case& each : cases) {
        AnswerSettings(each.Authorization, 2, 2);
        ASSERT_EQ(Module::PermissionStatusText(), QLatin1String(each.Status));
        ASSERT_EQ(Module::PermissionActionTitle(), QStringLiteral("Notification Settings…"));
        // With status 2 or 3 a failure to open the settings is kept apart from the status line. In
        // the denied case above it is the other way round: LastError() carries it and
        // TakePermissionActionFailure() is empty.
        Module::PerformPermissionAction();
        EXPECT_EQ(Module::PermissionStatusText(), QLatin1String(each.Status)) << each.Authorization;
        EXPECT_EQ(
            Module::TakePermissionActionFailure(),
            QStringLiteral(
                "Vantrel could not open your desktop's notification settings; open them from the desktop's menu."));
        EXPECT_EQ(Module::TakePermissionActionFailure(), QString()) << "told once";
    }
}

TEST_F(ResourceNotificationsModuleTest, ChangedSettingsWithdrawPendingAlertsAndAskForPermission)
{
    StartMonitoring(false, true, true);
    const int reads = static_cast<int>(mCenter->SettingsTags().size());
    // The memory alert is on already, so setting it again is no change: no settings read and
    // nothing withdrawn.
    Module::SetMemoryAlertsEnabled(true);
    EXPECT_EQ(mCenter->SettingsTags().size(), reads);
    EXPECT_TRUE(mCenter->PendingRemovals().isEmpty());

    // A memory alert is sent first, so that an owned request exists when the CPU switch changes.
    Module::Observe({Process(660, kFlagMemory)});
    ASSERT_EQ(SentCount(), 1);
    // Any real change withdraws the pending requests, even one raised for the other resource, and
    // the module forgets that it owned them.
    Module::SetCPUAlertsEnabled(true);
    ASSERT_EQ(mCenter->PendingRemovals().size(), 1);
    EXPECT_EQ(mCenter->PendingRemovals().first(), QStringList{mCenter->Added().first().Request.Identifier});
    EXPECT_TRUE(State().OwnedRequests->isEmpty());
    // Authorized already: switching an alert on forces a settings read.
    EXPECT_EQ(mCenter->SettingsTags().size(), reads + 1);
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ResourceNotificationsCPU));
}

TEST_F(ResourceNotificationsModuleTest, AFailedDeliveryReArmsOnlyTheLatestAlertOfAProcess)
{
    StartMonitoring();
    auto busy = Process(670, kFlagCPU);
    Module::Observe({busy});
    const QString first = mCenter->Added().at(0).Request.Identifier;
    // The flag is cleared for one observation, which ends the first episode. After 600 s the
    // process may be announced again, so the next busy sample sends a second alert for the same
    // process.
    Sample(*busy, 0, 10, 5);
    Module::Observe({busy});
    Advance(600);
    Sample(*busy, kFlagCPU, 95, 5);
    Module::Observe({busy});
    ASSERT_EQ(SentCount(), 2);
    const QString second = mCenter->Added().at(1).Request.Identifier;
    const QString key = Module::ProcessKey(busy.get());

    // This failure belongs to the older alert. It is reported to the user, but the episode keeps
    // its Notified flag, since the second alert has replaced the first.
    Delegate()->RequestAdded(first, QStringLiteral("server gone"), first);
    Tick();
    EXPECT_EQ(State().Episodes->value(key).Notified, kFlagCPU);
    EXPECT_EQ(Module::LastError(),
              QStringLiteral("An alert could not be delivered. Check the desktop's notification service."));

    // Now the latest alert has failed, so Notified falls back to 0 and the process can be
    // announced once more.
    Delegate()->RequestAdded(second, QStringLiteral("server gone"), second);
    Tick();
    EXPECT_EQ(State().Episodes->value(key).Notified, 0);

    // A delivery without an error also clears the message left by the earlier failure.
    Delegate()->RequestAdded(second, QString(), second);
    Tick();
    EXPECT_EQ(Module::LastError(), QString());
    // Re-armed, but announced again only after the cool-down.
    Advance(20);
    // Just 20 s have passed since the second alert, where 600 s were enough above. The process is
    // busy and re-armed, yet the count stays at 2.
    Sample(*busy, kFlagCPU, 95, 5);
    Module::Observe({busy});
    EXPECT_EQ(SentCount(), 2);
}

TEST_F(ResourceNotificationsModuleTest, AClickOpensTheInfoOfExactlyThatProcessInstance)
{
    // As the context object, the local listener ends the connection when the test returns. Without
    // it the lambda could be called later with a fixture that no longer exists.
    QObject listener;
    QObject::connect(&Module::Events(), &ResourceNotificationEvents::ProcessInfoRequested, &listener,
                     [this](const auto& entry) { mOpened.append(entry->PID); });
    StartMonitoring();
    // Three alerts with different fates: 680 is in the table with its own start time, 681 is never
    // put there, and 682 is there with a start 50 s later, as if the PID had been given to another
    // process.
    auto still = Process(680, kFlagCPU);
    auto ended = Process(681, kFlagCPU);
    auto reused = Process(682, kFlagCPU);
    Run(*still, still->StartSeconds);
    Run(*reused, reused->StartSeconds + 50);
    Module::Observe({still, ended, reused});
    ASSERT_EQ(SentCount(), 3);
    AnswerWith(PressOk);

    ClickOn(0);
    Tick();
    EXPECT_EQ(mOpened, QList<qint32>{680});
    // A click that opens its process also removes that alert from the delivered ones.
    ASSERT_EQ(mCenter->DeliveredRemovals().size(), 1);
    EXPECT_EQ(mCenter->DeliveredRemovals().first(), QStringList{mCenter->Added().at(0).Request.Identifier});
    EXPECT_TRUE(mShown.isEmpty());

    // The values serve twice: as index of the sent alert and as the number of message boxes
    // expected by then, one after the first failed click and two after the second.
    for (int gone : {1, 2}) {
        ClickOn(gone);
        Tick();
        EXPECT_EQ(mOpened.size(), 1) << gone;
        ASSERT_EQ(mShown.size(), gone) << gone;
        // The cast gives null for any other kind of window, so the result is asserted before it is
        // used.
        auto* box = qobject_cast<MessageWindowBase*>(mShown.last().data());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(
            (box->ctnMsgBox()->lblHeader()->text() + box->ctnMsgBox()->lblDescription()->text())
                .contains(QStringLiteral("That process is no longer running or its identity cannot be verified.")));
    }
    // A click that could not be resolved leaves its alert where it is, so the single removal is
    // still the one for 680.
    EXPECT_EQ(mCenter->DeliveredRemovals().size(), 1);

    // Two clicks in one tick: only the later one is opened.
    ClickOn(2);
    // The click on the reused PID comes first and is dropped without a message box, which is why
    // mShown stays at 2.
    ClickOn(0);
    Tick();
    EXPECT_EQ(mOpened, (QList<qint32>{680, 680}));
    EXPECT_EQ(mShown.size(), 2);

    // Nothing while closing.
    ClickOn(0);
    State().Closing = true;
    // The event is taken by hand and passed straight on, so it is OpenNotificationTarget() itself
    // that has to respect Closing. The click was queued before the flag was set, so first() has an
    // event to return.
    Module::OpenNotificationTarget(State().Center->TakeEvents().first().value(QStringLiteral("payload")).toMap());
    EXPECT_EQ(mOpened.size(), 2);
}

} // namespace

/*
 * Drives the application's opening event from start to finish and checks the order of its steps,
 * its completion flag and the Welcome window that follows. The tests compare the fixture's step
 * trace with one expected list; the failure cases cut that list at the failed step and append the
 * quit. Faults are arranged in simulated services before the opening event runs, because the steps
 * read them during that call. Windows that open by a delayed call are awaited, while their absence
 * is checked after running the pending calls directly.
 */
#include "support/AppFixture.h"

#include "app/AppTesting.h"
#include "app/WelcomeWindow.h"
#include "core/CorePreferences.h"
#include "platform/ProductIdentity.h"
#include "windows/MainMenuItems.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include <QLabel>

using TestSupport::WaitUntil;

namespace {

// Runs what the application has pending at once, so that "nothing opened" is
// checked after those calls rather than after some time.
void RunPending()
{
    // Events go first so that a queued event can still register a delayed call, and again
    // afterwards so that whatever those calls post is delivered before the caller checks.
    QCoreApplication::processEvents();
    AppTesting::RunPendingCalls();
    QCoreApplication::processEvents();
}

} // namespace

namespace {

// The tray icon comes before the catalogues and the resource alerts: they
// cost the start milliseconds and nothing reads them until it completes.
const QStringList kStartupSteps = {
    QStringLiteral("LoadEssentials"),
    QStringLiteral("StandardInitialize"),
    QStringLiteral("WaitForTray"),
    QStringLiteral("StatusMenuCreateMenu"),
    QStringLiteral("MainMenuInitialize"),
    QStringLiteral("ResourceNotificationsInitialize"),
    QStringLiteral("ApplicationCatalogInitialize"),
    QStringLiteral("ProcessCatalogInitialize"),
    QStringLiteral("LoginItemInitialize"),
    QStringLiteral("StartupFinalize"),
    // The preferences-loaded broadcast, from inside late start-up.
    QStringLiteral("ApplicationCatalogLoad"),
    QStringLiteral("ResourceNotificationsReconcile"),
    QStringLiteral("LoginItemReconcile"),
    QStringLiteral("MenuShortcutReconcile"),
    QStringLiteral("MenuBarIconLoad"),
    QStringLiteral("StatusMenuUpdateMenuBarIcon"),
    QStringLiteral("StatusMenuRefresh"),
    QStringLiteral("MenuShortcutInitialize"),
};

class AppStartupTest : public TestSupport::AppFixture {
protected:
    QString HeaderOf(QWidget* window) const
    {
        // A window of another type gives an empty string, the same result as a message with an
        // empty header.
        auto* message = qobject_cast<MessageWindowBase*>(window);
        return message ? message->ctnMsgBox()->lblHeader()->text() : QString();
    }
};

TEST_F(AppStartupTest, RunsEveryStepInOrderAndShowsTheWelcomeWindowOneMillisecondLater)
{
    // Both flags start at the opposite of the expected value, so a replaced step that does not run
    // fails the test instead of passing unnoticed.
    bool completeDuringChecks = true;
    bool completeDuringBroadcast = false;
    AppModules& modules = AppModules::Current();
    auto checks = modules.StandardInitialize;
    // The replacement holds a copy of the previous function and returns its result, so start-up
    // goes on as usual. Calling through the module's member here would make the replacement call
    // itself.
    modules.StandardInitialize = [&, checks] {
        completeDuringChecks = Startup::ApplicationStartupHandled();
        return checks();
    };
    auto reload = modules.ApplicationCatalogLoad;
    modules.ApplicationCatalogLoad = [&, reload] {
        completeDuringBroadcast = Startup::ApplicationStartupHandled();
        reload();
    };

    app()->Event_Opening();

    // The whole list is compared, so an extra, missing or swapped step fails.
    EXPECT_EQ(mTrace, kStartupSteps);
    EXPECT_FALSE(completeDuringChecks);
    EXPECT_TRUE(completeDuringBroadcast);
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
    EXPECT_FALSE(app()->quitOnLastWindowClosed());
    EXPECT_TRUE(mShown.isEmpty());
    ASSERT_EQ(mTray->Items().size(), 1) << "the tray icon is up";
    EXPECT_EQ(MainMenu::HelpAbout()->text(), QStringLiteral("About Vantrel…"));

    // The Welcome window waits for the opening event to return.
    EXPECT_EQ(AppTesting::PendingCallDelay(QStringLiteral("ShowWelcomeAtStartup")), 1);
    // No events have been processed since the opening event returned, so the window must still be
    // absent here; the wait below then lets the delayed call run.
    EXPECT_TRUE(Open<WelcomeWindow>().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !Open<WelcomeWindow>().isEmpty(); }));
    EXPECT_GE(mDesktop->Activations(), 1);
}

TEST_F(AppStartupTest, NoWelcomeWindowWhenTheUserTurnedItOff)
{
    // The stored value has to be in place before the opening event, since the preferences are
    // loaded during start-up.
    mPrefs->Domain().Seed(ProductIdentity::BundleIdentifier(), QStringLiteral("ShowWelcomeAtLaunch"),
                          Platform::PlistValue::FromBoolean(false));
    app()->Event_Opening();
    RunPending();
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
    EXPECT_TRUE(Open<WelcomeWindow>().isEmpty());
}

// The simulated services a failure is arranged with.
struct Sims {
    // These pointers are copied from the fixture's members; the struct owns nothing.
    Platform::Sim::SimSingleInstance* Instance;
    Platform::Sim::SimSystemStatus* Status;
    Platform::Sim::SimStatusBar* Tray;
};

// How each kind of failed step ends start-up.
struct FailedStep {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* Name;
    std::function<void(const Sims&)> Arrange;
    // Must be spelled as in kStartupSteps. An unknown name has index -1, which leaves an empty
    // list of expected steps.
    const char* LastStep;    // the step that failed
    const char* ShownHeader; // the one message the user sees; "" for none
    bool LoggedByTheShell;   // the shell writes the message to the debug log
    int ExitCode = 0;        // a start that cannot work ends non-zero
};

class AppFailedStartupTest : public AppStartupTest, public ::testing::WithParamInterface<FailedStep> {};

TEST_P(AppFailedStartupTest, ShowsItsMessageOnceSavesNothingAndQuits)
{
    const FailedStep& step = GetParam();
    step.Arrange(Sims{mInstance, mStatus, mTray});
    QStringList headers;
    // Installed before the opening event because the message appears during start-up. Collecting
    // the headers in a list shows a repeated message as a second entry.
    AnswerWith([&](QWidget* window) {
        headers << HeaderOf(window);
        PressOk(window);
    });

    app()->Event_Opening();
    ASSERT_TRUE(WaitUntil([&] { return !mExitCodes.isEmpty(); }));
    // Gives a late message or a Welcome call its chance to appear before the checks.
    RunPending();

    // Start-up stops at the failed step and goes straight to the quit.
    const QStringList expected = kStartupSteps.mid(0, kStartupSteps.indexOf(QLatin1String(step.LastStep)) + 1)
                                 + QStringList{QStringLiteral("ForceQuit")} + TestSupport::kClosingSteps;
    // With no_tray the failed step has index 3, so mid(0, 4) keeps LoadEssentials to
    // StatusMenuCreateMenu; ForceQuit and the closing steps follow.
    EXPECT_EQ(mTrace, expected);
    // A one-element list also proves that the program exited once, not twice.
    EXPECT_EQ(mExitCodes, QList<int>{step.ExitCode});
    EXPECT_TRUE(app()->QuitWithoutSaving);
    EXPECT_FALSE(Startup::ApplicationStartupHandled());

    if (QString(QLatin1String(step.ShownHeader)).isEmpty()) {
        EXPECT_TRUE(headers.isEmpty());
    } else {
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers.first().toStdString(), std::string(step.ShownHeader));
    }
    if (step.LoggedByTheShell) {
        EXPECT_EQ(LogCount(QString::fromUtf8(step.ShownHeader)), 1);
    }

    // Neither save point ran: the keys of a save are not there.
    EXPECT_FALSE(IsStored(QStringLiteral("LastVersion")));
    EXPECT_FALSE(IsStored(QStringLiteral("LastSKU")));
    EXPECT_TRUE(mTray->Items().isEmpty()) << "no tray icon is left";
    EXPECT_TRUE(Open<WelcomeWindow>().isEmpty());
}

// The quit is requested from inside the message's answer, before OK is pressed, so two ways of
// ending overlap. The ordinary quit must not bring back the saving that a failed start leaves out.
TEST_P(AppFailedStartupTest, AQuitWhileTheMessageIsUpSavesNothing)
{
    GetParam().Arrange(Sims{mInstance, mStatus, mTray});
    AnswerWith([&](QWidget* window) {
        app()->Quit(0);
        PressOk(window);
    });

    app()->Event_Opening();
    ASSERT_TRUE(WaitUntil([&] { return !mExitCodes.isEmpty(); }));

    EXPECT_FALSE(IsStored(QStringLiteral("LastVersion")));
    EXPECT_FALSE(IsStored(QStringLiteral("LastSKU")));
}

// The last two cases pass an exit code, while the first two keep the default of 0. The disk case
// offers 99,999,999 bytes, one byte less than 100 MB counted in millions.
INSTANTIATE_TEST_SUITE_P(
    Steps, AppFailedStartupTest,
    ::testing::Values(FailedStep{"another_copy_runs", [](const Sims& s) { s.Instance->SetOtherCopyRunning(true); },
                                 "LoadEssentials", "", false},
                      FailedStep{"boot_volume_full", [](const Sims& s) { s.Status->SetBootVolumeFreeBytes(99999999); },
                                 "StandardInitialize",
                                 "At least 100 MB of free disk space is needed on the disk \"System\" to use "
                                 "Vantrel.",
                                 false},
                      FailedStep{"no_tray", [](const Sims& s) { s.Tray->SetAvailable(false); }, "StatusMenuCreateMenu",
                                 "Vantrel cannot start because this desktop has no system tray or "
                                 "StatusNotifierItem host for its icon.",
                                 true, App::kFailedStartExitCode},
                      FailedStep{"tray_refuses_the_icon",
                                 [](const Sims& s) { s.Tray->SetRefusal(QStringLiteral("no room")); },
                                 "StatusMenuCreateMenu",
                                 "Vantrel could not create its tray icon. Please restart the app.", true,
                                 App::kFailedStartExitCode}),
    [](const ::testing::TestParamInfo<FailedStep>& info) { return std::string(info.param.Name); });

TEST_F(AppStartupTest, TheSecondCopyHandsOverAndTheFirstShowsTheWelcomeWindow)
{
    app()->Event_Opening();
    ASSERT_TRUE(WaitUntil([&] { return !Open<WelcomeWindow>().isEmpty(); }));
    // Without this the first window would still be open and would satisfy the last wait, whether
    // or not the reopen request did anything.
    CloseWindows();

    // A later launch reaches this copy as a reopen request.
    ASSERT_TRUE(mInstance->Reopen());
    EXPECT_EQ(AppTesting::PendingCallDelay(QStringLiteral("ShowWelcomeAtStartup")), 1);
    ASSERT_TRUE(WaitUntil([&] { return !Open<WelcomeWindow>().isEmpty(); }));
}

// Sets the completion flag and the preferences by hand instead of running the opening event, so
// the windows seen here come from the reopen requests alone.
TEST_F(AppStartupTest, ReopenFollowsTheWelcomeRules)
{
    // Before start-up has completed nothing opens.
    EXPECT_TRUE(app()->Event_SecondLaunch());
    RunPending();
    EXPECT_TRUE(Open<WelcomeWindow>().isEmpty());

    Startup::SetApplicationStartupHandled(true);
    // Loading comes before the value is set, so that the load cannot replace the value chosen for
    // the test.
    CorePreferences::Load();
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowWelcomeAtLaunch, false);
    app()->Event_SecondLaunch();
    RunPending();
    EXPECT_TRUE(Open<WelcomeWindow>().isEmpty());

    CorePreferences::SetPrefsValue(PreferenceKeys::ShowWelcomeAtLaunch, true);
    app()->Event_SecondLaunch();
    ASSERT_TRUE(WaitUntil([&] { return !Open<WelcomeWindow>().isEmpty(); }));
    // A second reopen brings the same window forward.
    app()->Event_SecondLaunch();
    RunPending();
    EXPECT_EQ(Open<WelcomeWindow>().size(), 1);
}

} // namespace

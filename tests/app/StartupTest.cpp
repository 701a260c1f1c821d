/*
 * Drives the start-up stages in order, from LoadEssentials or StandardInitialize through
 * PrepareMainMenu to Finalize, with simulated services and seeded preferences, and checks what
 * they leave behind. Message windows are answered automatically and their texts collected in
 * mMessages, which lets a test tell a silent stop from an explained one. The stages keep their
 * results in global state, so a test that starts up more than once resets some of it between the
 * runs.
 */
#include "support/AppFixture.h"

#include "app/StartupSequence.h"
#include "bugreporter/CrashPromptWindow.h"
#include "core/CorePreferences.h"
#include "core/CorePreferencesTesting.h"
#include "core/StartupTesting.h"
#include "foundation/CommonOperations.h"
#include "platform/ProductIdentity.h"
#include "update/LegacyUpdateEngine.h"
#include "update/WebCheckTimer.h"
#include "windows/MainMenuItems.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include <QLabel>

namespace {

class StartupTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Each message is answered at once; its two parts are kept.
        AnswerWith([this](QWidget* window) {
            // Windows of other kinds are answered as well, but they leave no entry in mMessages.
            if (auto* message = qobject_cast<MessageWindowBase*>(window)) {
                mMessages << message->ctnMsgBox()->lblHeader()->text() + QStringLiteral(" / ")
                                 + message->ctnMsgBox()->lblDescription()->text();
            }
            // Comes last because the labels have to be read while the message is still open.
            PressOk(window);
        });
    }

    bool Essentials(const StartupOptions& options = StartupOptions()) { return Startup::LoadEssentials(options); }

    bool Initialize(const StartupOptions& options = StartupOptions())
    {
        // StandardInitialize takes no arguments, so the options must be stored before it runs.
        // Calling without an argument stores default options in place of those set earlier.
        Startup::SetStartupOptions(options);
        return Startup::StandardInitialize();
    }

    void Seed(const QString& key, const Platform::PlistValue& value)
    {
        // Writes to the simulated domain directly and not through CorePreferences, as if an
        // earlier run had left the value there. Seed before the stage that reads the key.
        mPrefs->Domain().Seed(ProductIdentity::BundleIdentifier(), key, value);
    }

    QStringList mMessages;
};

TEST_F(StartupTest, EssentialsKeepTheOptionsAndReadTheDebugFlagBeforeTheStoreIsLoaded)
{
    Seed(QStringLiteral("ShowDebugMenu"), Platform::PlistValue::FromBoolean(true));
    StartupOptions options;
    options.AllowAskToRate = false;
    ASSERT_TRUE(Essentials(options));

    // The store is not loaded yet, so the debug mode checked next must have been read from the
    // domain without it.
    EXPECT_FALSE(CorePreferences::HasInitialized());
    EXPECT_TRUE(Startup::CachedDebugMode());
    EXPECT_FALSE(Startup::xStartupOptions()->AllowAskToRate);
    EXPECT_NE(DebugLogging::tmrUpdateDebugLog(), nullptr);
    EXPECT_TRUE(BugReporterTesting::HasReserve());
    EXPECT_TRUE(mInstance->IsHeld());
    EXPECT_EQ(LogCount(QStringLiteral("Sandbox: No")), 1);
}

TEST_F(StartupTest, AnotherCopyEndsTheEssentialsAtOnce)
{
    // Seeded as true so that a false debug mode afterwards means the flag was not read, and not
    // merely that it was missing.
    Seed(QStringLiteral("ShowDebugMenu"), Platform::PlistValue::FromBoolean(true));
    mInstance->SetOtherCopyRunning(true);
    EXPECT_FALSE(Essentials());
    EXPECT_FALSE(Startup::CachedDebugMode()) << "nothing after the claim runs";
    EXPECT_FALSE(BugReporterTesting::HasReserve());
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(StartupTest, AClaimThatCannotBeMadeIsLoggedAndStartUpGoesOn)
{
    // A claim that fails differs from one held by another copy: the result is still true, and the
    // reason given here ends the log line.
    mInstance->SetFailure(QStringLiteral("no runtime folder"));
    EXPECT_TRUE(Essentials());
    EXPECT_EQ(LogCount(QStringLiteral("Vantrel could not make sure that it runs only once: no runtime folder")), 1);
}

TEST_F(StartupTest, FreeSpaceOfTheBootVolume)
{
    // The quotes in the name must reach the message unchanged, inside the quotes that the message
    // adds itself.
    mStatus->SetBootVolumeName(QStringLiteral("Root \"Disk\""));
    // Tests the limit from both sides: exactly the minimum is enough, and one byte less, further
    // down, stops the start.
    mStatus->SetBootVolumeFreeBytes(Startup::kMinimumFreeBytes);
    EXPECT_TRUE(Initialize());
    EXPECT_TRUE(mMessages.isEmpty());

    // The successful first run leaves an update checker behind. Without these resets the later
    // check for a null checker could not show that the second run stopped early.
    CorePreferencesTesting::Reset();
    ProgramServicesTesting::Reset();
    mStatus->SetBootVolumeFreeBytes(Startup::kMinimumFreeBytes - 1);
    EXPECT_FALSE(Initialize());
    // Asserted and not just expected, because calling first() on an empty list is not allowed.
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(mMessages.first(),
              QStringLiteral("At least 100 MB of free disk space is needed on the disk \"Root \"Disk\"\" to use "
                             "Vantrel. / Please free up disk space and try again."));
    EXPECT_EQ(LogCount(QStringLiteral("Vantrel did not start: there is not enough free space on the system disk.")), 1);
    EXPECT_EQ(ProgramServices::xUpdateChecker(), nullptr) << "nothing after the check runs";

    // A volume that cannot be measured does not stop the program.
    mMessages.clear();
    CorePreferencesTesting::Reset();
    // As a number, -1 is below the minimum, yet it stands for an unknown amount and has to pass.
    mStatus->SetBootVolumeFreeBytes(-1);
    EXPECT_TRUE(Initialize());
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(StartupTest, TheExecutableMustBeThere)
{
    mStatus->SetExecutablePath(QStringLiteral("/nonexistent/vantrel"));
    EXPECT_FALSE(Initialize());
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(mMessages.first(),
              QStringLiteral("This application was unable to find the executable file from where it was launched. / "
                             "Please report this error to Brenvik along with details about the installation of this "
                             "application."));
    // The log gets the first part of the message; the advice to the user is not part of the
    // expected text.
    EXPECT_EQ(LogCount(QStringLiteral(
                  "This application was unable to find the executable file from where it was launched.")),
              1);
}

TEST_F(StartupTest, TheHomeFolderMustBeAFolder)
{
    TestSupport::FreshSystemFacts().SetHomeFolder(QStringLiteral("/nonexistent/home"));
    const int linesBefore = int(DebugLogging::LogLines().size());
    EXPECT_FALSE(Initialize());
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(mMessages.first(),
              QStringLiteral("Vantrel could not launch because the home folder could not be accessed. / If Vantrel "
                             "runs in a sandbox such as Flatpak, allow it to reach your home folder."));
    // The home check writes no line of its own.
    const QStringList lines = DebugLogging::LogLines().mid(0, DebugLogging::LogLines().size() - linesBefore);
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("home folder")));
}

// What the options change in the Help menu and the update machinery.
struct HelpCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and needs each name to be unique.
    const char* Name;
    bool OnlineHelp;
    bool UpdatesAllowed;
};

// StartupTest already brings the test base class, so WithParamInterface adds just the parameter;
// TestWithParam would bring in that base a second time.
class StartupHelpMenuTest : public StartupTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(StartupHelpMenuTest, TheOptionsShapeTheHelpMenu)
{
    StartupOptions options;
    options.HasOnlineHelp = GetParam().OnlineHelp;
    options.UpdateCheckingAllowed = GetParam().UpdatesAllowed;
    ASSERT_TRUE(Initialize(options));
    Startup::PrepareMainMenu();

    EXPECT_EQ(MainMenu::HelpAbout()->text(), QStringLiteral("About Vantrel…"));
    // With the option off the pointer itself is null, unlike the submenu checked below, which
    // exists but is hidden. Code that uses these items has to test for null first.
    EXPECT_EQ(MainMenu::HelpHelp() != nullptr, GetParam().OnlineHelp);
    EXPECT_EQ(MainMenu::HelpDividerSection4() != nullptr, GetParam().OnlineHelp);
    if (GetParam().OnlineHelp) {
        EXPECT_EQ(MainMenu::HelpHelp()->text(), QStringLiteral("Vantrel Help"));
    }
    EXPECT_EQ(MainMenu::HelpCheckforUpdates() != nullptr, GetParam().UpdatesAllowed);
    EXPECT_EQ(ProgramServices::xUpdateChecker() != nullptr, GetParam().UpdatesAllowed);
    // Expected in all four cases, since neither option governs the web notices.
    EXPECT_NE(ProductWeb::xWebNoticeChecker(), nullptr);
    // No other application of the maker is known, so their submenu is hidden.
    EXPECT_FALSE(MainMenu::HelpBrenvik()->isVisible());
    EXPECT_TRUE(CorePreferences::HasInitialized());
}

// The four combinations of the two flags show that each option acts on its own items, whatever the
// other one says.
INSTANTIATE_TEST_SUITE_P(Options, StartupHelpMenuTest,
                         ::testing::Values(HelpCase{"everything", true, true}, HelpCase{"no_online_help", false, true},
                                           HelpCase{"no_updates", true, false}, HelpCase{"neither", false, false}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.Name); });

TEST_F(StartupTest, FinalizeMarksStartUpCompleteBeforeTheBroadcast)
{
    StartupOptions options;
    options.AllowAskToRate = false;
    ASSERT_TRUE(Initialize(options));
    bool completeDuringBroadcast = false;
    auto reload = AppModules::Current().ApplicationCatalogLoad;
    // Wraps the hook instead of dropping it: the state is noted first, then the saved function
    // does its usual work. The flag starts as false, so it also stays false if the broadcast never
    // comes.
    AppModules::Current().ApplicationCatalogLoad = [&, reload] {
        completeDuringBroadcast = Startup::ApplicationStartupHandled();
        reload();
    };
    // Drops the entries made during initialization, so the count below covers Finalize alone.
    mTrace.clear();

    Startup::Finalize();
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
    EXPECT_TRUE(completeDuringBroadcast);
    EXPECT_EQ(mTrace.count(QStringLiteral("ApplicationCatalogLoad")), 1) << "one broadcast per launch";

    // Web notices allowed and not switched off: the 12-hour timer runs.
    ASSERT_NE(Startup::xTimerCheckGlobalWeb(), nullptr);
    EXPECT_TRUE(Startup::xTimerCheckGlobalWeb()->isActive());
    // Twelve hours in milliseconds: 12 × 60 × 60 × 1000 = 43200000.
    EXPECT_EQ(Startup::xTimerCheckGlobalWeb()->interval(), 43200000);
    EXPECT_FALSE(Startup::xTimerCheckGlobalWeb()->isSingleShot());
    EXPECT_TRUE(Open<CrashPromptWindow>().isEmpty());
}

// The timer still runs for the periodic update check.
TEST_F(StartupTest, WithWebNoticesSwitchedOffNoNoticeIsFetchedButTheWebTimerRuns)
{
    Seed(QStringLiteral("WebNoticesCheckDisabled"), Platform::PlistValue::FromBoolean(true));
    // With the network up, a missing notice check is due to the preference and not to being
    // offline.
    mStatus->SetNetworkConnected(true);
    ASSERT_TRUE(Initialize());
    Startup::Finalize();
    ASSERT_NE(Startup::xTimerCheckGlobalWeb(), nullptr);
    EXPECT_TRUE(Startup::xTimerCheckGlobalWeb()->isActive());
    EXPECT_EQ(Startup::xTimerCheckGlobalWeb()->interval(), 43200000);
    // An invalid date means that no check has been recorded.
    EXPECT_FALSE(ProductWeb::LastWebNoticeCheck().isValid());
}

TEST_F(StartupTest, ASilentUpdateCheckRunsAtLaunchOnlyWhenWanted)
{
    mStatus->SetNetworkConnected(true);
    ASSERT_TRUE(Initialize());
    Startup::Finalize();
    ASSERT_NE(ProgramServices::xUpdateChecker(), nullptr);
    EXPECT_TRUE(ProgramServices::xUpdateChecker()->LikelyBusy()); // the check is under way
    EXPECT_FALSE(ProgramServices::xUpdateChecker()->showAllNotices);
    EXPECT_TRUE(ProductWeb::LastWebNoticeCheck().isValid());
    // The check is under way but has shown no message, which is what makes it silent.
    EXPECT_TRUE(mMessages.isEmpty());

    // Start-up state and loaded preferences are both reset, so the calls below act as a new launch
    // that picks up the changed preference.
    StartupTesting::Reset();
    CorePreferencesTesting::Reset();
    Seed(QStringLiteral("CheckUpdatesAtStartup"), Platform::PlistValue::FromBoolean(false));
    ASSERT_TRUE(Initialize());
    Startup::Finalize();
    EXPECT_FALSE(ProgramServices::xUpdateChecker()->LikelyBusy());
}

TEST_F(StartupTest, AfterACrashedRunThePromptIsShownOnceAndTheMarksAreCleared)
{
    // A crashed run is imitated by two marks, a flag and the stored report. Finalize has to deal
    // with both.
    Seed(QStringLiteral("Global_CrashedLastRun"), Platform::PlistValue::FromBoolean(true));
    Seed(QStringLiteral("LastCrashReport"), Platform::PlistValue::FromData("report"));
    ASSERT_TRUE(Initialize());
    // Emptied so that the first entry read at the end comes from Finalize and not from
    // initialization.
    mTrace.clear();
    Startup::Finalize();

    EXPECT_EQ(Open<CrashPromptWindow>().size(), 1);
    EXPECT_FALSE(Stored(QStringLiteral("Global_CrashedLastRun")).BoolValue());
    // The report has to be gone from the domain altogether, whereas for the flag it is enough that
    // it reads as false.
    EXPECT_FALSE(IsStored(QStringLiteral("LastCrashReport")));
    EXPECT_EQ(mTrace.first(), QStringLiteral("ApplicationCatalogLoad")) << "the prompt follows the broadcast";
}

} // namespace

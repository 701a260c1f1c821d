/*
 * Checks how the application object opens, reuses and refreshes its windows, whether it is asked
 * directly or through the model's signals. Openers depend on the start-up flag, so most tests
 * first call Started(), which sets it without running the start-up steps. Results are read from
 * the list of open windows, from counters kept by the windows and from the simulated desktop's
 * activation count. A sampling target arrives by a deferred call, which has to be run before the
 * target is read.
 */
#include "support/AppFixture.h"

#include "app/WelcomeWindow.h"
#include "catalog/ApplicationEntry.h"
#include "configimport/MenuConfigurationDocument.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "core/CorePreferences.h"
#include "foundation/DeferredCallsTesting.h"
#include "notifications/ResourceNotificationEvents.h"
#include "notifications/ResourceNotifications.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessCatalogEvents.h"
#include "processes/ProcessEntry.h"
#include "programwindows/applications/ApplicationsWindow.h"
#include "programwindows/configimport/ImportConfigurationWindow.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "programwindows/processes/ProcessesWindow.h"
#include "programwindows/sampling/SampleActivityWindow.h"

#include <functional>

using TestSupport::Spin;

namespace {

// With the defaults the entry is a plain application; the flags mark the other kinds in the order
// separator, folder, file.
std::shared_ptr<ApplicationEntry> Entry(const QString& title, bool separator = false, bool folder = false,
                                        bool file = false)
{
    auto entry = std::make_shared<ApplicationEntry>();
    entry->Title = title;
    entry->IsSeparator = separator;
    entry->IsFolder = folder;
    entry->IsFile = file;
    return entry;
}

std::shared_ptr<ProcessEntry> Process(qint64 id)
{
    auto entry = std::make_shared<ProcessEntry>();
    // The id is narrowed to 32 bits, so it has to fit that range; the tests use small numbers such
    // as 42.
    entry->PID = static_cast<qint32>(id);
    return entry;
}

class AppWindowsTest : public TestSupport::AppFixture {
protected:
    void Started()
    {
        CorePreferences::Load();
        Startup::SetApplicationStartupHandled(true);
    }
};

TEST_F(AppWindowsTest, NoOpenerActsBeforeStartUpHasCompleted)
{
    app()->ShowApplications();
    app()->ShowProcessWindow();
    app()->ShowWelcome();
    app()->ShowApplicationInfo(Entry(QStringLiteral("Files")));
    app()->ShowProcessInfo(Process(7));
    app()->ShowSampleActivity(Entry(QStringLiteral("Files")));
    app()->ShowImportConfiguration(nullptr, QString());
    app()->ShowWelcomeAtStartup();
    // Lets a deferred opening take its turn, so that an empty window list means more than "not
    // yet".
    Spin(10);
    EXPECT_TRUE(WindowBase::WindowsFrontToBack().isEmpty());
    EXPECT_EQ(mDesktop->Activations(), 0);
}

TEST_F(AppWindowsTest, EachWindowExistsOnceAndIsReusedWithItsNewTarget)
{
    Started();
    app()->ShowApplications();
    ASSERT_EQ(Open<ApplicationsWindow>().size(), 1);
    // The absolute number of reloads is left open; what matters is that showing the open window
    // again raises it.
    const int reloads = Open<ApplicationsWindow>().first()->ReloadCount();
    EXPECT_GE(reloads, 1);
    app()->ShowApplications();
    ASSERT_EQ(Open<ApplicationsWindow>().size(), 1);
    EXPECT_GT(Open<ApplicationsWindow>().first()->ReloadCount(), reloads);

    // One Info window for applications and processes alike.
    const auto files = Entry(QStringLiteral("Files"));
    app()->ShowApplicationInfo(files);
    ASSERT_EQ(Open<ApplicationInfoWindow>().size(), 1);
    // The same pointer is used for the later checks, so they prove that the existing window took
    // the new target.
    ApplicationInfoWindow* info = Open<ApplicationInfoWindow>().first();
    ASSERT_NE(info->Reference(), nullptr);
    EXPECT_NE(info->Reference(), files) << "the window holds a copy";
    EXPECT_EQ(info->Reference()->Title, QStringLiteral("Files"));
    app()->ShowProcessInfo(Process(42));
    ASSERT_EQ(Open<ApplicationInfoWindow>().size(), 1);
    // Showing a process clears the application target, so the window does not hold both at once.
    EXPECT_EQ(info->Reference(), nullptr);
    EXPECT_EQ(info->ProcessReference()->PID, 42);
    app()->ShowProcessApplicationInfo(Process(43));
    EXPECT_EQ(info->ProcessReference()->PID, 43);

    app()->ShowProcessWindow();
    app()->ShowProcessWindow();
    EXPECT_EQ(Open<ProcessesWindow>().size(), 1);
    // Seven openers were called above: two for applications, three for Info and two for processes.
    // Showing a window that is already open has to activate the program as well.
    EXPECT_GE(mDesktop->Activations(), 7);
}

// The model's requests reach the windows by the signals the application
// object connects when it is made.
TEST_F(AppWindowsTest, TheModelsWindowRequestsOpenTheirWindows)
{
    Started();
    // The window is checked straight after the signal without processing events, so the connected
    // opener has to run during the emit.
    emit ProcessCatalog::Events().ApplicationInfoRequested(Process(43));
    ASSERT_EQ(Open<ApplicationInfoWindow>().size(), 1);
    ApplicationInfoWindow* info = Open<ApplicationInfoWindow>().first();
    EXPECT_EQ(info->ProcessReference()->PID, 43);
    // A different sender asks this time, yet the request has to land in the window opened by the
    // first.
    emit ResourceNotifications::Events().ProcessInfoRequested(Process(44));
    ASSERT_EQ(Open<ApplicationInfoWindow>().size(), 1);
    EXPECT_EQ(info->ProcessReference()->PID, 44);

    emit ProcessCatalog::Events().SampleRequested(Process(9));
    ASSERT_EQ(Open<SampleActivityWindow>().size(), 1);
    // The window exists at once, but its target is set by a deferred call; reading it before this
    // line would be too early.
    DeferredCallsTesting::RunPending();
    ASSERT_NE(Open<SampleActivityWindow>().first()->ProcessTarget(), nullptr);
    EXPECT_EQ(Open<SampleActivityWindow>().first()->ProcessTarget()->PID, 9);
}

TEST_F(AppWindowsTest, AnOpenerRestoresAMinimisedWindow)
{
    Started();
    const struct {
        const char* name;
        std::function<void()> open;
    } openers[] = {
        {"Processes", [this] { app()->ShowProcessWindow(); }},
        {"Organize Menu", [this] { app()->ShowApplications(); }},
        {"Info", [this] { app()->ShowApplicationInfo(Entry(QStringLiteral("Files"))); }},
        {"process Info", [this] { app()->ShowProcessInfo(Process(5)); }},
        {"sampling", [this] { app()->ShowSampleActivity(Entry(QStringLiteral("Files"))); }},
        {"process sampling", [this] { app()->ShowProcessSample(Process(5)); }},
        {"Welcome", [this] { app()->ShowWelcome(); }},
    };
    for (const auto& opener : openers) {
        opener.open();
        // value(0) gives null for an empty list, so an opener that shows nothing fails the next
        // assertion under its own name.
        QWidget* window = WindowBase::WindowsFrontToBack().value(0);
        ASSERT_NE(window, nullptr) << opener.name;
        window->showMinimized();
        ASSERT_TRUE(window->isMinimized()) << opener.name;
        // Read after the window is minimised, so that the first opening does not count towards the
        // increase expected below.
        const int activations = mDesktop->Activations();

        opener.open();

        EXPECT_FALSE(window->isMinimized()) << opener.name;
        EXPECT_TRUE(window->isVisible()) << opener.name;
        EXPECT_GT(mDesktop->Activations(), activations) << opener.name;
        // The Info and sampling windows are shared by two openers apiece; closing here makes the
        // next opener start from no window at all.
        CloseWindows();
    }
}

TEST_F(AppWindowsTest, GuardsOfTheOpeners)
{
    Started();
    // The ignored entries are, in order: null, a separator, a folder and a file.
    for (const auto& entry :
         {std::shared_ptr<ApplicationEntry>(), Entry(QStringLiteral("-"), true),
          Entry(QStringLiteral("Documents"), false, true), Entry(QStringLiteral("notes.txt"), false, false, true)}) {
        app()->ShowApplicationInfo(entry);
    }
    app()->ShowProcessInfo(nullptr);
    app()->ShowProcessApplicationInfo(nullptr);
    app()->ShowProcessSample(nullptr);
    EXPECT_TRUE(WindowBase::WindowsFrontToBack().isEmpty());
    EXPECT_EQ(mDesktop->Activations(), 0) << "an ignored request does not bring the program forward";

    // The sampling window takes a nil entry: it opens empty, and an open one
    // keeps its target.
    app()->ShowSampleActivity(nullptr);
    ASSERT_EQ(Open<SampleActivityWindow>().size(), 1);
    EXPECT_EQ(Open<SampleActivityWindow>().first()->ApplicationTarget(), nullptr);
    // The null request follows while the process target is still waiting for its deferred start,
    // so it must not cancel or replace that target either.
    app()->ShowProcessSample(Process(9));
    app()->ShowSampleActivity(nullptr);
    ASSERT_EQ(Open<SampleActivityWindow>().size(), 1);
    // The target becomes the window's when its deferred start is taken up.
    DeferredCallsTesting::RunPending();
    ASSERT_NE(Open<SampleActivityWindow>().first()->ProcessTarget(), nullptr);
    EXPECT_EQ(Open<SampleActivityWindow>().first()->ProcessTarget()->PID, 9);

    app()->ShowImportConfiguration(nullptr, QString());
    ASSERT_EQ(Open<ImportConfigurationWindow>().size(), 1);
    EXPECT_EQ(Open<ImportConfigurationWindow>().first()->Document(), nullptr);
}

TEST_F(AppWindowsTest, AnOpenWelcomeWindowRereadsItsControls)
{
    Started();
    app()->ShowWelcome();
    ASSERT_EQ(Open<WelcomeWindow>().size(), 1);
    WelcomeWindow* welcome = Open<WelcomeWindow>().first();
    // Nothing was stored for this preference, so the checked box shows its default.
    EXPECT_TRUE(welcome->chkShowAtLaunch()->Value());

    // Changing the preference alone is not what is tested: the box is read after the window has
    // been shown again.
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowWelcomeAtLaunch, false);
    app()->ShowWelcome();
    EXPECT_EQ(Open<WelcomeWindow>().size(), 1);
    EXPECT_FALSE(welcome->chkShowAtLaunch()->Value());
}

TEST_F(AppWindowsTest, PreferencesLoadedReachesTheModulesAndTheFiveWindowKinds)
{
    // Called before Started(), so the completion flag is still off and the broadcast must reach no
    // module.
    app()->EventLoadedPrefs();
    EXPECT_TRUE(mTrace.isEmpty()) << "nothing before start-up has completed";

    Started();
    auto* preferences = new PreferencesWindow();
    preferences->Show(QString(), true);
    app()->ShowApplications();
    app()->ShowSampleActivity(nullptr);
    app()->ShowProcessWindow();
    // Two Info windows can only come from elsewhere; both are refreshed.
    auto* firstInfo = new ApplicationInfoWindow();
    firstInfo->Show(QString(), true);
    auto* secondInfo = new ApplicationInfoWindow();
    secondInfo->Show(QString(), true);
    app()->ShowWelcome();
    // A QPointer turns null when its toolbar is deleted. A raw pointer could equal the new toolbar
    // if that were allocated at the same address.
    const QPointer<Toolbar> processesToolbar = Open<ProcessesWindow>().first()->xToolbar()->WindowToolbar;
    // Drops whatever opening the windows recorded, so that the list below holds the broadcast's
    // steps alone.
    mTrace.clear();
    // Opening the window may already have configured its controls, so the check is for an increase
    // of exactly one.
    const int configuredBefore = preferences->ConfigureControlsCount();
    const int forcedBefore = preferences->ForcedIconEditorCount();

    app()->EventLoadedPrefs();
    // These are the steps that start-up runs from inside its final stage, in the same order.
    EXPECT_EQ(mTrace,
              (QStringList{QStringLiteral("ApplicationCatalogLoad"), QStringLiteral("ResourceNotificationsReconcile"),
                           QStringLiteral("LoginItemReconcile"), QStringLiteral("MenuShortcutReconcile"),
                           QStringLiteral("MenuBarIconLoad"), QStringLiteral("StatusMenuUpdateMenuBarIcon"),
                           QStringLiteral("StatusMenuRefresh")}));
    EXPECT_EQ(preferences->ConfigureControlsCount(), configuredBefore + 1);
    EXPECT_EQ(preferences->ForcedIconEditorCount(), forcedBefore + 1);
    EXPECT_EQ(Open<ApplicationsWindow>().first()->RefreshAppearanceCount(), 1);
    EXPECT_EQ(Open<SampleActivityWindow>().first()->RefreshAppearanceCount(), 1);
    EXPECT_NE(Open<ProcessesWindow>().first()->xToolbar()->WindowToolbar, processesToolbar) << "its toolbar is rebuilt";
    EXPECT_EQ(firstInfo->RefreshAppearanceCount(), 1);
    EXPECT_EQ(secondInfo->RefreshAppearanceCount(), 1);

    // A switch between light and dark redraws; the preferences window only
    // follows the appearance.
    app()->WatchSystem();
    // Taken again because the broadcast has just replaced the toolbar; the earlier pointer would
    // differ even if the switch rebuilt nothing.
    const QPointer<Toolbar> lightToolbar = Open<ProcessesWindow>().first()->xToolbar()->WindowToolbar;
    mTrace.clear();
    // Changed after WatchSystem(), so that the switch arrives as a notification. The icon is
    // refreshed and the menu redrawn, but no catalogue is loaded and nothing is reconciled.
    mAppearance->SetDark(true);
    EXPECT_EQ(mTrace,
              (QStringList{QStringLiteral("MenuBarIconRefreshAppearance"),
                           QStringLiteral("StatusMenuUpdateMenuBarIcon"), QStringLiteral("StatusMenuRefresh")}));
    // Still one after both events: the broadcast configured this window's controls without
    // counting as an appearance refresh.
    EXPECT_EQ(preferences->RefreshAppearanceCount(), 1);
    EXPECT_NE(Open<ProcessesWindow>().first()->xToolbar()->WindowToolbar, lightToolbar);
    // One refresh came from the broadcast and one from the switch to dark.
    EXPECT_EQ(secondInfo->RefreshAppearanceCount(), 2);
}

} // namespace

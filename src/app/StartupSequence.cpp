/*
 * Takes the program from launch to running in stages that share the options LoadEssentials stores
 * at the very start. The two early stages return false to stop the start, and a failed launch
 * check also sets the flag on the application object that keeps the quit from saving preferences.
 * The later stages shape the Help menu, run the one-off checks and arm the repeating web timer.
 * The one-instance claim is taken early here and given up by the quit.
 */
#include "app/StartupSequence.h"

#include "app/App.h"
#include "app/MenuBarMain.h"
#include "bugreporter/CrashPromptWindow.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "diagnostics/BugReporter.h"
#include "files/HomeFolder.h"
#include "foundation/CommonOperations.h"
#include "foundation/TextValues.h"
#include "platform/ProductIdentity.h"
#include "platform/SingleInstance.h"
#include "platform/SystemStatus.h"
#include "update/LegacyUpdateEngine.h"
#include "update/ProductWeb.h"
#include "update/ProgramServices.h"
#include "update/WebCheckTimer.h"
#include "update/WebNotices.h"
#include "windows/MainMenuItems.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MsgBox.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString kProductName = ProductIdentity::Name();
const QString kMakerName = ProductIdentity::Maker();

// One message box: the header, a blank line, the description. The start has
// failed by then: a quit while the message is up must save nothing.
void ShowLaunchMessage(const QString& header, const QString& description)
{
    if (App* app = App::Instance()) {
        app->QuitWithoutSaving = true;
    }
    MessageBoxes::MsgBox(header + QStringLiteral("\n\n") + description, false, true, false, nullptr);
}

// Fills every "^0" in the item's text with the product's name. An item that does not exist is
// passed over.
void ReplaceProductPlaceholder(QAction* item)
{
    if (item) {
        item->setText(item->text().replace(QStringLiteral("^0"), kProductName));
    }
}

// Does nothing when either the Help menu or the item is missing, so PrepareMainMenu can pass its
// items on untested.
void RemoveFromHelpMenu(QAction* item)
{
    QAction* help = MainMenu::HelpMenu();
    if (help && item) {
        WindowHelpers::RemoveMenuItem(help->menu(), item);
    }
}

// Falls back to default-made options when none have been stored yet, so callers need no test of
// their own.
StartupOptions Options()
{
    return Startup::xStartupOptions().value_or(StartupOptions());
}

// An amount of exactly kMinimumFreeBytes still passes; only a measured amount below it stops the
// start.
bool CheckFreeSpace()
{
    Platform::SystemStatus& status = Platform::Status();
    const qint64 freeBytes = status.BootVolumeFreeBytes();
    // A volume that cannot be measured does not keep the program from starting.
    if (freeBytes < 0 || freeBytes >= Startup::kMinimumFreeBytes) {
        return true;
    }
    DebugLogging::LogDebugLine(
        QStringLiteral("Vantrel did not start: there is not enough free space on the system disk."));
    ShowLaunchMessage(QStringLiteral("At least 100 MB of free disk space is needed on the disk \"")
                          + status.BootVolumeName() + QStringLiteral("\" to use ") + kProductName + QStringLiteral("."),
                      QStringLiteral("Please free up disk space and try again."));
    return false;
}

// An empty path counts as not found, just like a path whose file is no longer there.
bool CheckExecutable()
{
    const QString path = Platform::Status().ExecutablePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        return true;
    }
    const QString sentence = QStringLiteral(
        "This application was unable to find the executable file from where it was launched.");
    DebugLogging::LogDebugLine(sentence);
    ShowLaunchMessage(sentence,
                      QStringLiteral("Please report this error to ") + kMakerName
                          + QStringLiteral(" along with details about the installation of this application."));
    return false;
}

// The cache is cleared first so that the test does not rest on an earlier lookup. When the static
// lookup gives an empty path, the user's actual home folder is tested instead.
bool CheckHomeFolder()
{
    HomeFolder::ClearHomeFolderCache();
    // Only the test below decides.
    HomeFolder::EnsureHomeFolderScope(nullptr, false);
    QFileInfo home = HomeFolder::xHomeStatic();
    if (home.filePath().isEmpty()) {
        home = HomeFolder::UserHomeActual();
    }
    // QFileInfo may keep what it read before, so the refresh makes exists and isDir ask the file
    // system anew.
    home.refresh();
    if (!home.filePath().isEmpty() && home.exists() && home.isDir()) {
        return true;
    }
    ShowLaunchMessage(QStringLiteral("Vantrel could not launch because the home folder could not be accessed."),
                      QStringLiteral(
                          "If Vantrel runs in a sandbox such as Flatpak, allow it to reach your home folder."));
    return false;
}

// Handed to the one-instance claim as its callback. A request that comes while there is no
// application object is dropped.
void ReopenRequested()
{
    if (App* app = App::Instance()) {
        app->Event_SecondLaunch();
    }
}

} // namespace

namespace Startup {

bool LoadEssentials(const StartupOptions& options)
{
    SetStartupOptions(options);
    // Claimed before the log timer and the crash services are set up, so a second copy stops
    // without starting either.
    if (!SingleInstanceRegisterMutex()) {
        return false;
    }
    SetCachedDebugMode(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu, true));
    DebugLogging::CreateDebugLogTimer();
    BugReporter::Initialize();
    DebugLogging::LogDebugLine(QStringLiteral("Sandbox: ") + TextValues::ToEnglish(SystemQueries::IsSandboxed()));
    return true;
}

// The order matters: the preferences are loaded before anything else, and the update checker and
// the crash-log check come only after every launch check has passed.
bool StandardInitialize()
{
    CorePreferences::Load();
    DebugLogging::LogDebugLine(QStringLiteral("Debugging Enabled: ") + SystemQueries::GetBundleName());
    if (!CheckFreeSpace()) {
        return false;
    }
    ProductWeb::SetxWebNoticeChecker(new WebNotices());
    // The home folder is tested only when the executable was found, so at most one failure message
    // is shown.
    if (!CheckExecutable() || !CheckHomeFolder()) {
        return false;
    }
    StandardInitialize_ConfigureSU();
    BugReporter::CrashLogCheck();
    return true;
}

// When the option is off no checker is set here. The Help menu item and the silent check at
// start-up hang on the same option, so a change to one must keep the three in step.
void StandardInitialize_ConfigureSU()
{
    if (Options().UpdateCheckingAllowed) {
        ProgramServices::SetxUpdateChecker(new LegacyUpdateEngine());
    }
}

void PrepareMainMenu()
{
    // Called for its effect alone: the menu has to be built before its items can be renamed or
    // removed below.
    MenuBarMain::Instance();
    ReplaceProductPlaceholder(MainMenu::HelpAbout());
    ReplaceProductPlaceholder(MainMenu::HelpHelp());
    if (!Options().HasOnlineHelp) {
        RemoveFromHelpMenu(MainMenu::HelpHelp());
        RemoveFromHelpMenu(MainMenu::HelpDividerSection4());
    }
    if (!Options().UpdateCheckingAllowed) {
        RemoveFromHelpMenu(MainMenu::HelpCheckforUpdates());
    }
    ProductWeb::StartupExtras();
}

void Finalize()
{
    const StartupOptions options = Options();
    // Any timer from an earlier call goes before its replacement is stored. On the first call the
    // pointer may be null, which delete accepts.
    delete xTimerCheckGlobalWeb();
    SetTimerCheckGlobalWeb(new WebCheckTimer());

    // Both have to agree: the user's preference and the option the program was started with.
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup) && options.UpdateCheckingAllowed) {
        ProgramServices::ShowCheckForUpdates(QString(), true);
    }
    if (options.AllowAskToRate) {
        ProgramServices::AskToRate();
    }
    if (options.WebNoticeCheckingAllowed
        && !CorePreferences::GetPrefsBoolValue(PreferenceKeys::WebNoticesCheckDisabled)) {
        ProductWeb::CheckForWebNotices();
    }
    // Armed whether or not notices are on: each firing tests both settings,
    // so the periodic update check does not hang on the notice setting.
    if (options.UpdateCheckingAllowed || options.WebNoticeCheckingAllowed) {
        // A repeating timer first fires one full period after it is started, so the checks made
        // directly above are the ones that belong to start-up itself.
        xTimerCheckGlobalWeb()->setSingleShot(false);
        xTimerCheckGlobalWeb()->start(WebCheckTimer::kPeriodMs);
    }

    // Set before the broadcast and the crash prompt, so whatever they reach already finds start-up
    // complete. The Welcome window's Get Started button also reads this mark before it asks for
    // the tray menu.
    SetApplicationStartupHandled(true);
    if (App* app = App::Instance()) {
        app->EventLoadedPrefs();
    }

    CrashPromptWindow::ShowAfterCrashedRun();
}

// Forwarded is the one outcome that stops the start. Failed leaves the switch to log the error and
// then returns true, as First does.
bool SingleInstanceRegisterMutex()
{
    QString error;
    switch (Platform::OneInstance().Register(ReopenRequested, error)) {
    case Platform::SingleInstance::Claim::First:
        return true;
    case Platform::SingleInstance::Claim::Forwarded:
        return false;
    case Platform::SingleInstance::Claim::Failed:
        break;
    }
    DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not make sure that it runs only once: ") + error);
    return true;
}

void SingleInstanceCloseMutex()
{
    Platform::OneInstance().Close();
}

} // namespace Startup

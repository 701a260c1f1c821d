/*
 * Gathers the module functions that start-up, reloads and quitting call into one table of
 * replaceable entries. Defaults fills it with the real functions, and Current keeps the single
 * shared copy that callers such as the preferences broadcast go through. The table itself sets no
 * order: the caller decides which entry runs when.
 */
#include "app/AppModules.h"

#include "app/LoginItemController.h"
#include "app/QuitSequence.h"
#include "app/StartupSequence.h"
#include "app/TrayWait.h"
#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "diagnostics/BugReporter.h"
#include "foldermenu/FolderMenuController.h"
#include "foundation/CommonOperations.h"
#include "notifications/ResourceNotifications.h"
#include "platform/CrashExit.h"
#include "processes/ProcessCatalog.h"
#include "sampling/ApplicationDiagnostics.h"
#include "shortcut/MenuShortcutController.h"
#include "statusmenu/StatusMenuItem.h"
#include "trayicon/TrayIconController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

AppModules AppModules::Defaults()
{
    // Entries are only assigned here, so building the table starts no module. A new entry needs
    // its assignment in this function, or callers find it without a target.
    AppModules modules;
    modules.ResourceNotificationsInitialize = ResourceNotifications::Initialize;
    modules.LoadEssentials = Startup::LoadEssentials;
    modules.StandardInitialize = Startup::StandardInitialize;
    modules.ApplicationCatalogInitialize = ApplicationCatalog::Initialize;
    // The rest of start-up arrives as a function and is moved on to TrayWait, which takes over the
    // continuation.
    modules.WaitForTray = [](std::function<void()> then) { TrayWait::Start(std::move(then)); };
    modules.ProcessCatalogInitialize = ProcessCatalog::Initialize;
    modules.StatusMenuCreateMenu = StatusMenuItem::CreateMenu;
    modules.MainMenuInitialize = Startup::PrepareMainMenu;
    modules.LoginItemInitialize = LoginItemController::Initialize;
    modules.StartupFinalize = Startup::Finalize;
    modules.MenuShortcutInitialize = MenuShortcutController::Initialize;
    modules.ForceQuit = RunningProgram::ForceQuit;

    modules.ApplicationCatalogLoad = ApplicationCatalog::Load;
    modules.ResourceNotificationsReconcile = ResourceNotifications::ReconcileAfterPreferencesReload;
    modules.LoginItemReconcile = LoginItemController::ReconcileAfterPreferencesReload;
    modules.MenuShortcutReconcile = MenuShortcutController::ReconcileAfterPreferencesReload;
    modules.MenuBarIconLoad = TrayIconController::Load;
    modules.MenuBarIconRefreshAppearance = TrayIconController::RefreshAppearance;
    modules.StatusMenuUpdateMenuBarIcon = StatusMenuItem::UpdateMenuBarIcon;
    modules.StatusMenuRefresh = StatusMenuItem::Refresh;

    modules.DiagnosticsIsBusy = ApplicationDiagnostics::IsBusy;
    modules.DiagnosticsShutdown = ApplicationDiagnostics::Shutdown;
    modules.PreferencesSave = CorePreferences::Save;
    modules.ResourceNotificationsShutdown = ResourceNotifications::Shutdown;
    modules.MenuShortcutShutdown = MenuShortcutController::Shutdown;
    modules.FolderMenuShutdown = FolderMenuController::Shutdown;
    modules.ProcessCatalogShutdown = ProcessCatalog::Shutdown;
    modules.ApplicationCatalogShutdown = ApplicationCatalog::Shutdown;
    modules.StatusMenuRemoveMenu = StatusMenuItem::RemoveMenu;
    modules.GlobalPerformAlmostQuit = QuitSequence::PerformAlmostQuit;

    // Called inside the handler of the exception, which it reads itself.
    modules.HandleCrash = [](const QString& kind, const QString&) {
        // The message argument is dropped because the exception itself is read here.
        // CurrentCrashException therefore needs a call from within a catch block, as App::notify
        // makes it.
        BugReporter::HandleCrash(kind, BugReporter::CurrentCrashException(), QFileInfo(), QString());
    };
    modules.CrashExit = [](int code) {
        // Child tools are stopped first, since no later step could do it once the process has
        // exited.
        Platform::Crash().StopChildTools();
        Platform::Crash().ExitNow(code);
    };
    // This only asks the event loop to end with the code. Control returns to the caller, so the
    // statements after the call still run.
    modules.ExitEventLoop = [](int code) { QCoreApplication::exit(code); };
    modules.Seconds = [] {
        // The clock starts at the first call and is shared by later ones, so values are seconds
        // since then, not a time of day. Only differences between them mean anything:
        // 1,500,000,000 ns after the start gives 1.5.
        static QElapsedTimer clock;
        if (!clock.isValid()) {
            clock.start();
        }
        return double(clock.nsecsElapsed()) / 1e9;
    };
    return modules;
}

AppModules& AppModules::Current()
{
    // The table is built once, at the first call, and handed out by reference. Replacing an entry
    // therefore changes what every later caller runs, and a caller that copies the table misses
    // such changes.
    static AppModules modules = Defaults();
    return modules;
}

#include "app/App.h"

#include "app/AppModules.h"
#include "core/DebugLog.h"
#include "core/StartupOptions.h"
#include "windows/messages/MsgBox.h"

#include <QTimer>

void App::Event_Opening()
{
    RunOpeningSteps();
    // A quit taken while a message or question of the opening was up ended
    // only that window's own loop; the main loop, which starts next, ends at
    // its first turn.
    if (mClosing) {
        QTimer::singleShot(0, this, [this] { AppModules::Current().ExitEventLoop(mExitCode); });
    }
}

void App::RunOpeningSteps()
{
    AppModules& modules = AppModules::Current();
    // Quit requests and appearance changes count from the first moment.
    WatchSystem();

    setQuitOnLastWindowClosed(false);

    StartupOptions options;
    options.HasOnlineHelp = true;
    options.UpdateCheckingAllowed = true;
    options.WebNoticeCheckingAllowed = true;
    options.CheckInventory = true;
    options.AllowAskToRate = false;
    if (!modules.LoadEssentials(options)) {
        AppInitFailed(QString());
        return;
    }
    if (!modules.StandardInitialize()) {
        AppInitFailed(QString());
        return;
    }
    modules.WaitForTray([this] { OpeningWithTray(); });
}

void App::OpeningWithTray()
{
    // A quit may have come while the tray was awaited.
    if (mClosing) {
        return;
    }
    AppModules& modules = AppModules::Current();
    const QString menuError = modules.StatusMenuCreateMenu();
    if (!menuError.isEmpty()) {
        // Without its icon the program cannot be used: the quit tells so.
        mExitCode = kFailedStartExitCode;
        AppInitFailed(menuError);
        return;
    }
    // The icon first: no window shows the main menu, and nothing reads the
    // catalogues or the resource alerts, before start-up completes; they
    // fill in behind it.
    const std::function<void()>* steps[] = {
        &modules.MainMenuInitialize,           &modules.ResourceNotificationsInitialize,
        &modules.ApplicationCatalogInitialize, &modules.ProcessCatalogInitialize,
        &modules.LoginItemInitialize,          &modules.StartupFinalize,
        &modules.MenuShortcutInitialize,
    };
    for (const std::function<void()>* step : steps) {
        // A quit taken in a message that a step showed ends start-up there:
        // the closing steps have already shut the modules down.
        if (mClosing) {
            return;
        }
        (*step)();
    }
    if (mClosing) {
        return;
    }
    // The main menu bar's symbols are drawn when one of its menus first
    // opens (the enabling pass), not for a tray program at rest.
    CallLater(QStringLiteral("ShowWelcomeAtStartup"), 1);
}

void App::AppInitFailed(const QString& message)
{
    // Before the message: a quit while it is up must save nothing either.
    QuitWithoutSaving = true;
    if (!message.isEmpty()) {
        DebugLogging::LogDebugLine(message);
        MessageBoxes::MsgBox(message, false, true, false, nullptr);
    }
    AppModules::Current().ForceQuit();
}

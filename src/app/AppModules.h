#pragma once

#include "core/StartupOptions.h"

#include <QString>

#include <functional>

// The calls the application object makes into the program's modules, the
// clock and the ends of the event loop, gathered in one table so a test can
// watch their order or put a failure in their place. The program runs with
// the defaults.
struct AppModules {
    // Start-up
    std::function<void()> ResourceNotificationsInitialize;
    std::function<bool(const StartupOptions&)> LoadEssentials;
    std::function<bool()> StandardInitialize;
    std::function<void()> ApplicationCatalogInitialize;
    std::function<void()> ProcessCatalogInitialize;
    // Calls its argument once the tray is there or the wait for it is over.
    std::function<void(std::function<void()> then)> WaitForTray;
    std::function<QString()> StatusMenuCreateMenu;
    std::function<void()> MainMenuInitialize;
    std::function<void()> LoginItemInitialize;
    std::function<void()> StartupFinalize;
    std::function<void()> MenuShortcutInitialize;
    std::function<void()> ForceQuit;

    // Preferences loaded and appearance changed
    std::function<void()> ApplicationCatalogLoad;
    std::function<void()> ResourceNotificationsReconcile;
    std::function<void()> LoginItemReconcile;
    std::function<void()> MenuShortcutReconcile;
    std::function<void()> MenuBarIconLoad;
    std::function<void()> MenuBarIconRefreshAppearance;
    std::function<void()> StatusMenuUpdateMenuBarIcon;
    std::function<void()> StatusMenuRefresh;

    // Quit
    std::function<bool()> DiagnosticsIsBusy;
    std::function<void()> DiagnosticsShutdown;
    // Empty once saved, else the sentence for the user.
    std::function<QString()> PreferencesSave;
    std::function<void()> ResourceNotificationsShutdown;
    std::function<void()> MenuShortcutShutdown;
    std::function<void()> FolderMenuShutdown;
    std::function<void()> ProcessCatalogShutdown;
    std::function<void()> ApplicationCatalogShutdown;
    std::function<void()> StatusMenuRemoveMenu;
    std::function<void()> GlobalPerformAlmostQuit;

    // A crash: the record, then the end of the process with the code.
    std::function<void(const QString& kind, const QString& message)> HandleCrash;
    std::function<void(int code)> CrashExit;

    // Ends the event loop with the code once the closing steps have run.
    std::function<void(int code)> ExitEventLoop;
    // The clock of the quit grace, in seconds.
    std::function<double()> Seconds;

    // The table the application object uses.
    static AppModules& Current();
    // The program's own calls.
    static AppModules Defaults();
};

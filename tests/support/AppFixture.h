#pragma once

// The application object under test: fresh simulated services for every
// platform call it makes, the module states of a new launch, the main menu
// bar in place, and the calls it makes into the modules recorded in order.
// The event loop is never ended and the process never exits: those ends are
// recorded too.
#include "app/App.h"
#include "app/AppModules.h"
#include "app/AppModulesTesting.h"
#include "app/AppTesting.h"
#include "app/LoginItemController.h"
#include "app/LoginItemControllerTesting.h"
#include "app/MenuBarMain.h"
#include "app/ProgramEntry.h"
#include "app/TrayWait.h"
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogTesting.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "core/Startup.h"
#include "core/StartupTesting.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/BugReporterTesting.h"
#include "notifications/ResourceNotifications.h"
#include "notifications/ResourceNotificationsTesting.h"
#include "platform/ProductIdentity.h"
#include "platform/sim/SimAppearance.h"
#include "platform/sim/SimCrashExit.h"
#include "platform/sim/SimDesktopActions.h"
#include "platform/sim/SimLoginItem.h"
#include "platform/sim/SimQuitSignals.h"
#include "platform/sim/SimSingleInstance.h"
#include "platform/sim/SimStatusBar.h"
#include "platform/sim/SimSystemStatus.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessCatalogTesting.h"
#include "sampling/ApplicationDiagnostics.h"
#include "sampling/ApplicationDiagnosticsTesting.h"
#include "shortcut/MenuShortcutController.h"
#include "shortcut/MenuShortcutControllerTesting.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuItemTesting.h"
#include "support/EventLoop.h"
#include "support/MessageFixture.h"
#include "support/PreferenceFixtures.h"
#include "support/SimServices.h"
#include "support/SystemFactsFixture.h"
#include "trayicon/TrayIconController.h"
#include "trayicon/TrayIconControllerTesting.h"
#include "update/ProductWeb.h"
#include "update/ProductWebTesting.h"
#include "update/ProgramServices.h"
#include "update/ProgramServicesTesting.h"
#include "windows/MainMenuRegistry.h"
#include "windows/WindowBase.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace TestSupport {

// The module calls of an orderly quit, in order, after the preference save.
inline const QStringList kClosingSteps = {
    QStringLiteral("ResourceNotificationsShutdown"),
    QStringLiteral("MenuShortcutShutdown"),
    QStringLiteral("DiagnosticsShutdown"),
    QStringLiteral("FolderMenuShutdown"),
    QStringLiteral("ProcessCatalogShutdown"),
    QStringLiteral("ApplicationCatalogShutdown"),
    QStringLiteral("StatusMenuRemoveMenu"),
    QStringLiteral("GlobalPerformAlmostQuit"),
    QStringLiteral("ExitEventLoop"),
};

inline void ResetAppModuleStates()
{
    AppModulesTesting::Reset();
    AppTesting::Reset();
    StartupTesting::Reset();
    ProgramServicesTesting::Reset();
    ProductWebTesting::Reset();
    BugReporterTesting::Reset();
    // A crash or an import under test must not open a real (modal) report window.
    BugReporterTesting::RecordFormOpeners([](const QString&, const QString&) {});
    ResourceNotificationsTesting::Reset();
    ApplicationCatalogTesting::Reset();
    ProcessCatalogTesting::Reset();
    MenuShortcutControllerTesting::Reset();
    TrayIconControllerTesting::Reset();
    ApplicationDiagnosticsTesting::Reset();
    LoginItemControllerTesting::Reset();
    StatusMenuItem::RemoveMenu();
    StatusMenuItemTesting::SetStatusItem(nullptr);
    DebugLogTesting::Reset();
}

class AppFixture : public MessageFixture {
protected:
    void SetUp() override
    {
        MessageFixture::SetUp();
        CloseWindows(); // an earlier suite of the same program may leave some open
        mPrefs = std::make_unique<SimPreferences>();
        FreshSystemFacts();
        mInstance = &FreshSim<Platform::SingleInstance, Platform::Sim::SimSingleInstance>();
        mSignals = &FreshSim<Platform::QuitSignals, Platform::Sim::SimQuitSignals>();
        mAppearance = &FreshSim<Platform::Appearance, Platform::Sim::SimAppearance>();
        mStatus = &FreshSim<Platform::SystemStatus, Platform::Sim::SimSystemStatus>();
        mDesktop = &FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
        mCrash = &FreshSim<Platform::CrashExit, Platform::Sim::SimCrashExit>();
        mTray = &FreshSim<Platform::StatusBar, Platform::Sim::SimStatusBar>();
        FreshSim<Platform::LoginItem, Platform::Sim::SimLoginItem>();
        ResetAppModuleStates();
        MenuBarMain::Destroy();
        MenuBarMain::Instance();
        ProgramEntry::ApplicationAddMenuHandlers();
        // The real wait for the tray, with a few short checks.
        AppModules::Current().WaitForTray = [](std::function<void()> then) { TrayWait::Start(std::move(then), 3, 10); };
        Record();
    }

    void TearDown() override
    {
        CloseWindows();
        ResetAppModuleStates();
        MenuBarMain::Destroy();
        mPrefs.reset();
        MessageFixture::TearDown();
    }

    static App* app() { return App::Instance(); }

    // Every base window is closed and deleted, the front one first.
    static void CloseWindows()
    {
        while (!WindowBase::WindowsFrontToBack().isEmpty()) {
            delete WindowBase::WindowsFrontToBack().first();
        }
        FlushDeletes();
    }

    // The open windows of a class.
    template <class Window>
    static QList<Window*> Open()
    {
        QList<Window*> windows;
        for (WindowBase* window : WindowBase::WindowsFrontToBack()) {
            if (auto* match = qobject_cast<Window*>(window); match && !match->ClosedForSure()) {
                windows.append(match);
            }
        }
        return windows;
    }

    Platform::PlistValue Stored(const QString& key) const
    {
        return mPrefs->Domain().CopyValue(key, ProductIdentity::BundleIdentifier());
    }
    bool IsStored(const QString& key) const
    {
        return mPrefs->Domain().Contents(ProductIdentity::BundleIdentifier()).contains(key);
    }

    // The number of debug-log lines that are exactly the text.
    static int LogCount(const QString& line) { return int(DebugLogging::LogLines().count(line)); }

    // The trace entries from the first one of that name on.
    QStringList TraceFrom(const QString& name) const
    {
        const qsizetype first = mTrace.indexOf(name);
        return first < 0 ? QStringList() : mTrace.mid(first);
    }

    std::unique_ptr<SimPreferences> mPrefs;
    Platform::Sim::SimSingleInstance* mInstance = nullptr;
    Platform::Sim::SimQuitSignals* mSignals = nullptr;
    Platform::Sim::SimAppearance* mAppearance = nullptr;
    Platform::Sim::SimSystemStatus* mStatus = nullptr;
    Platform::Sim::SimDesktopActions* mDesktop = nullptr;
    Platform::Sim::SimCrashExit* mCrash = nullptr;
    Platform::Sim::SimStatusBar* mTray = nullptr;

    // The module calls in order, by the table's field names.
    QStringList mTrace;
    // The codes the event loop was asked to end with.
    QList<int> mExitCodes;
    // The clock of the quit grace.
    double mNow = 0.0;

private:
    void Record()
    {
        AppModules& modules = AppModules::Current();
#define VANTREL_RECORD(field)                                                                                          \
    {                                                                                                                  \
        auto inner = modules.field;                                                                                    \
        modules.field = [this, inner](auto&&... arguments) {                                                           \
            mTrace << QStringLiteral(#field);                                                                          \
            return inner(std::forward<decltype(arguments)>(arguments)...);                                             \
        };                                                                                                             \
    }
        VANTREL_RECORD(ResourceNotificationsInitialize)
        VANTREL_RECORD(LoadEssentials)
        VANTREL_RECORD(StandardInitialize)
        VANTREL_RECORD(ApplicationCatalogInitialize)
        VANTREL_RECORD(ProcessCatalogInitialize)
        VANTREL_RECORD(WaitForTray)
        VANTREL_RECORD(StatusMenuCreateMenu)
        VANTREL_RECORD(MainMenuInitialize)
        VANTREL_RECORD(LoginItemInitialize)
        VANTREL_RECORD(StartupFinalize)
        VANTREL_RECORD(MenuShortcutInitialize)
        VANTREL_RECORD(ApplicationCatalogLoad)
        VANTREL_RECORD(ResourceNotificationsReconcile)
        VANTREL_RECORD(LoginItemReconcile)
        VANTREL_RECORD(MenuShortcutReconcile)
        VANTREL_RECORD(MenuBarIconLoad)
        VANTREL_RECORD(MenuBarIconRefreshAppearance)
        VANTREL_RECORD(StatusMenuUpdateMenuBarIcon)
        VANTREL_RECORD(StatusMenuRefresh)
        VANTREL_RECORD(DiagnosticsShutdown)
        VANTREL_RECORD(PreferencesSave)
        VANTREL_RECORD(ResourceNotificationsShutdown)
        VANTREL_RECORD(MenuShortcutShutdown)
        VANTREL_RECORD(FolderMenuShutdown)
        VANTREL_RECORD(ProcessCatalogShutdown)
        VANTREL_RECORD(ApplicationCatalogShutdown)
        VANTREL_RECORD(StatusMenuRemoveMenu)
        VANTREL_RECORD(GlobalPerformAlmostQuit)
        VANTREL_RECORD(HandleCrash)
#undef VANTREL_RECORD
        // The framework's termination request arrives as a quit of its own,
        // after the current event.
        modules.ForceQuit = [this] {
            mTrace << QStringLiteral("ForceQuit");
            QTimer::singleShot(0, app(), [] { App::Instance()->Quit(App::Instance()->ExitCode()); });
        };
        modules.ExitEventLoop = [this](int code) {
            mTrace << QStringLiteral("ExitEventLoop");
            mExitCodes << code;
        };
        modules.Seconds = [this] { return mNow; };
    }
};

} // namespace TestSupport

#include "app/AppHooks.h"

#include "app/App.h"
#include "app/LocalPreferences.h"
#include "app/LoginItemController.h"
#include "app/QtMessageLog.h"
#include "app/TrayConnections.h"
#include "bugreporter/BugReporterWindows.h"
#include "controls/table/TableWarningPainter.h"
#include "core/AppRequests.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/UserMessage.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/CrashReportRequests.h"
#include "diagnostics/SystemReport.h"
#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuController.h"
#include "notifications/ResourceNotificationEvents.h"
#include "notifications/ResourceNotifications.h"
#include "platform/DebugLogSink.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessCatalogEvents.h"
#include "programwindows/preferences/PreferencesServices.h"
#include "sampling/ApplicationDiagnostics.h"
#include "shortcut/MenuShortcutController.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "trayicon/TrayIconController.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MessageBoxService.h"

#include "VantrelVersion.h"

namespace {

// The status menu's own commands, carried out by the application object.
void RunStatusMenuCommand(StatusMenuProgramCommand command, const ApplicationEntryRef& entry)
{
    App* app = App::Instance();
    if (!app) {
        return;
    }
    switch (command) {
    case StatusMenuProgramCommand::Welcome:
        app->ShowWelcome();
        break;
    case StatusMenuProgramCommand::Processes:
        app->ShowProcessWindow();
        break;
    case StatusMenuProgramCommand::Applications:
        WindowHelpers::ActivateApplication();
        app->ShowApplications();
        break;
    case StatusMenuProgramCommand::Settings:
        WindowHelpers::ActivateApplication();
        app->EditPreferences_Action();
        break;
    case StatusMenuProgramCommand::About:
        WindowHelpers::ActivateApplication();
        app->HelpAbout_Action();
        break;
    case StatusMenuProgramCommand::Help:
        app->HelpHelp_Action();
        break;
    case StatusMenuProgramCommand::Support:
        WindowHelpers::ActivateApplication();
        app->HelpReportaBug_Action();
        break;
    case StatusMenuProgramCommand::ReleaseNotes:
        WindowHelpers::ActivateApplication();
        app->HelpReleaseNotes_Action();
        break;
    case StatusMenuProgramCommand::Updates:
        WindowHelpers::ActivateApplication();
        app->HelpCheckforUpdates_Action();
        break;
    case StatusMenuProgramCommand::DebugLog:
        WindowHelpers::ActivateApplication();
        app->HelpDebugLog_Action();
        break;
    case StatusMenuProgramCommand::QuitUtility:
        app->Quit(0);
        break;
    case StatusMenuProgramCommand::Sample:
        app->ShowSampleActivity(entry);
        break;
    case StatusMenuProgramCommand::Information:
        app->ShowApplicationInfo(entry);
        break;
    }
}

} // namespace

namespace AppHooks {

void Install()
{
    QtMessageLog::Install();
    Platform::SetDebugLogSink([](const QString& line) { DebugLog::Instance().Write(lcPlatform(), line); });
    UserMessage::Install(std::make_shared<MessageBoxService>());
    TableWarningPainter::Install(&MenuSymbols::PaintWarningName);
    CorePreferences::InstallLocalPreferenceHooks({
        .SetupLocalDefaults = LocalPreferences::SetupLocalDefaults,
        .LoadLocalPreferences = LocalPreferences::LoadLocalPreferences,
        .SaveLocalPreferences = LocalPreferences::SaveLocalPreferences,
    });
    StatusMenuItem::SetProgramCommandHandler(&RunStatusMenuCommand);
    TrayConnections::Connect();
    ConnectReportWindows();
    BugReporter::SetReportAppFacts({
        .Description = QString::fromUtf8(VantrelVersion::kPackageInfo),
        .VersionText = QString::fromUtf8(VantrelVersion::kShort),
        .Copyright = QString::fromUtf8(VantrelVersion::kLong),
        .BuildDate = App::BuildDateTime(),
        .MajorVersion = VantrelVersion::kMajor,
        .MinorVersion = VantrelVersion::kMinor,
        .BugVersion = VantrelVersion::kPatch,
        .NonReleaseVersion = VantrelVersion::kNonRelease,
    });
    // The application object is the connections' context: they end with it.
    if (App* app = App::Instance()) {
        const ProcessCatalogEvents* events = &ProcessCatalog::Events();
        QObject::connect(events, &ProcessCatalogEvents::MonitorTicked, app, &ResourceNotifications::Heartbeat);
        QObject::connect(events, &ProcessCatalogEvents::ScanCompleted, app, &ResourceNotifications::Observe);
        QObject::connect(events, &ProcessCatalogEvents::ApplicationInfoRequested, app,
                         &App::ShowProcessApplicationInfo);
        QObject::connect(events, &ProcessCatalogEvents::SampleRequested, app, &App::ShowProcessSample);
        QObject::connect(&ResourceNotifications::Events(), &ResourceNotificationEvents::ProcessInfoRequested, app,
                         &App::ShowProcessInfo);
    }
    ProcessCatalog::SetServices({
        .MonitorBackgroundProcesses = &ResourceNotifications::MonitorBackgroundProcesses,
        .CanSampleProcess = &ApplicationDiagnostics::CanSampleProcess,
        .WatchesEveryScan = &ResourceNotifications::CanMonitor,
    });
    PreferencesServices::InstallLoginItem({
        .SetEnabled = &LoginItemController::SetEnabled,
        .ReadStatus = &LoginItemController::ReadStatus,
        .StatusText = &LoginItemController::StatusText,
        .OpenSystemSettings = &LoginItemController::OpenSystemSettings,
    });
    AppRequests::Install({
        .ActivateProgram = &WindowHelpers::ActivateApplication,
        .MenuIsOpen =
            [] {
                TrayStatusItem* item = StatusMenuItem::eStatusItem();
                return item && item->IsTracking();
            },
    });
}

void ConnectReportWindows()
{
    CrashReportRequests& reports = CrashReportRequests::Instance();
    QObject::disconnect(&reports, nullptr, nullptr, nullptr);
    // Direct: the crash handler waits for the modal window.
    QObject::connect(&reports, &CrashReportRequests::crashReportWanted, &reports, &BugReporterWindows::ShowCrashModal,
                     Qt::DirectConnection);
    QObject::connect(&reports, &CrashReportRequests::lastRunReportWanted, &reports,
                     [](const QString& log) { BugReporterWindows::ShowFloating(log); });
}

} // namespace AppHooks

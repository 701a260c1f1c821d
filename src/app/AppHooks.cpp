#include "app/AppHooks.h"

#include "app/App.h"
#include "app/LocalPreferences.h"
#include "app/LoginItemController.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/DebugLogListWindow.h"
#include "controls/html/HtmlViewer.h"
#include "controls/table/TableWarningPainter.h"
#include "core/AppRequests.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/SystemReport.h"
#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuController.h"
#include "foundation/UserMessage.h"
#include "notifications/ResourceNotifications.h"
#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"
#include "processes/ProcessCatalog.h"
#include "programwindows/preferences/PreferencesServices.h"
#include "sampling/ApplicationDiagnostics.h"
#include "shortcut/MenuBarIconController.h"
#include "shortcut/MenuShortcutController.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuParts.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/CoreBasicUIExtensions.h"
#include "windows/messages/MsgBox.h"
#include "windows/messages/PlainMessageBox.h"

#include "VantrelVersion.h"

namespace {

// The status menu's own commands, carried out by the application object.
void RunStatusMenuCommand(const QString& command, const ApplicationEntryRef& entry)
{
    App* app = App::Instance();
    if (!app) {
        return;
    }
    if (command == QLatin1String("welcome")) {
        app->ShowWelcome();
    } else if (command == QLatin1String("processes")) {
        app->ShowProcessWindow();
    } else if (command == QLatin1String("applications")) {
        CoreBasicUI::ActivateApplication();
        app->ShowApplications();
    } else if (command == QLatin1String("settings")) {
        CoreBasicUI::ActivateApplication();
        app->EditPreferences_Action();
    } else if (command == QLatin1String("about")) {
        CoreBasicUI::ActivateApplication();
        app->HelpAbout_Action();
    } else if (command == QLatin1String("help")) {
        app->HelpHelp_Action();
    } else if (command == QLatin1String("support")) {
        CoreBasicUI::ActivateApplication();
        app->HelpReportaBug_Action();
    } else if (command == QLatin1String("releasenotes")) {
        CoreBasicUI::ActivateApplication();
        app->HelpReleaseNotes_Action();
    } else if (command == QLatin1String("updates")) {
        CoreBasicUI::ActivateApplication();
        app->HelpCheckforUpdates_Action();
    } else if (command == QLatin1String("debug")) {
        CoreBasicUI::ActivateApplication();
        app->HelpDebugLog_Action();
    } else if (command == QLatin1String("quitutility")) {
        app->Quit(0);
    } else if (command == QLatin1String("sample")) {
        app->ShowSampleActivity(entry);
    } else if (command == QLatin1String("information")) {
        app->ShowApplicationInfo(entry);
    }
}

} // namespace

namespace AppHooks {

void Install()
{
    Platform::SetDebugLogSink(&CoreBasicUI::LogDebugLine);
    UserMessage::InstallPresenter(&PlainMessageBox::Show);
    CoreBasicUI::SetDebugLogViewer(&DebugLogListWindow::AddToOpen);
    TableWarningPainter::Install(&MenuSymbols::PaintWarningName);
    CorePreferences::InstallLocalPreferenceHooks({
        .SetupLocalDefaults = LocalPreferences::SetupLocalDefaults,
        .LoadLocalPreferences = LocalPreferences::LoadLocalPreferences,
        .SaveLocalPreferences = LocalPreferences::SaveLocalPreferences,
    });
    HtmlViewer::SetMessageSink([](const QString& text) { CoreBasicUI::MsgBox(text, false, true, false, nullptr); });
    StatusMenuItem::SetProgramCommandHandler(&RunStatusMenuCommand);
    StatusMenuParts::Install({
        .BeginMenuSnapshot = &FolderMenuController::BeginMenuSnapshot,
        .CreateFolderMenu = [](const ApplicationEntryRef& entry) -> QMenu* {
            return FolderMenuController::CreateRootMenu(entry);
        },
        .AssignFolderIcon = &FolderMenuController::AssignIcon,
        .OpenFolder = &FolderMenuController::PerformOpen,
        .EndFolderTracking = &FolderMenuController::EndTracking,
        .DefaultImage = &MenuBarIconController::DefaultImage,
        .CurrentImage = &MenuBarIconController::CurrentImage,
        .GeometryChanged = &MenuBarIconController::StatusGeometryChanged,
        .CancelGeometryRefresh = &MenuBarIconController::CancelGeometryRefresh,
        .PopupIsBlocked = &MenuShortcutController::NativePopupIsBlocked,
    });
    BugReporter::SetFormOpeners({
        .ShowCrashModal = &BugReporterWindows::ShowCrashModal,
        .ShowFloating = [](const QString& log) { BugReporterWindows::ShowFloating(log); },
        .ShowInteractive = [](const QString& log) { BugReporterWindows::ShowInteractive(log); },
    });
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
    ResourceNotifications::SetHooks({[](const auto& entry) {
        if (App* app = App::Instance()) {
            app->ShowProcessInfo(entry);
        }
    }});
    ProcessCatalog::SetHooks({
        .ShowProcessApplicationInfo =
            [](const auto& entry) {
                if (App* app = App::Instance()) {
                    app->ShowProcessApplicationInfo(entry);
                }
            },
        .ShowProcessSample =
            [](const auto& entry) {
                if (App* app = App::Instance()) {
                    app->ShowProcessSample(entry);
                }
            },
        .BundleIdentifier = [] { return ProductIdentity::BundleIdentifier(); },
    });
    ProcessCatalog::SetServices({
        .Heartbeat = &ResourceNotifications::Heartbeat,
        .MonitorBackgroundProcesses = &ResourceNotifications::MonitorBackgroundProcesses,
        .ObserveScan = &ResourceNotifications::Observe,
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
        .ShowMessage = [](const QString& text) { CoreBasicUI::MsgBox(text, false, true, false, nullptr); },
        .Confirm =
            [](const QString& message, const QString& explanation, const QString& action, const QString& cancel) {
                return CoreBasicUI::MsgDialogCancelDefault(1, message, explanation, action, cancel, false, QString())
                       == 1;
            },
        .ActivateProgram = &CoreBasicUI::ActivateApplication,
        .MenuIsOpen =
            [] {
                TrayStatusItem* item = StatusMenuItem::eStatusItem();
                return item && item->IsTracking();
            },
    });
}

} // namespace AppHooks

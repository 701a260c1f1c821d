/*
 * Wires the lower layers to the application's modules in one pass, run from the App constructor.
 * Most steps hand over function pointers that the receiving layer calls later, so the lower layers
 * need no include of the modules that answer them. Message logging comes first, ahead of the steps
 * that could have something to report.
 */
#include "app/AppHooks.h"

#include "app/App.h"
#include "app/LocalPreferences.h"
#include "app/LoginItemController.h"
#include "app/QtMessageLog.h"
#include "app/TrayConnections.h"
#include "app/WindowRequests.h"
#include "controls/table/TableWarningPainter.h"
#include "core/AppRequests.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/UserMessage.h"
#include "notifications/ResourceNotifications.h"
#include "platform/DebugLogSink.h"
#include "processes/ProcessCatalog.h"
#include "programwindows/preferences/PreferencesServices.h"
#include "sampling/ApplicationDiagnostics.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MessageBoxService.h"

namespace AppHooks {

void Install()
{
    QtMessageLog::Install();
    // Lines from the platform back ends join the program's debug log under the platform category.
    // The lambda captures nothing and looks the log up at each line.
    Platform::SetDebugLogSink([](const QString& line) { DebugLog::Instance().Write(lcPlatform(), line); });
    UserMessage::Install(std::make_shared<MessageBoxService>());
    TableWarningPainter::Install(&MenuSymbols::PaintWarningName);
    CorePreferences::InstallLocalPreferenceHooks({
        .SetupLocalDefaults = LocalPreferences::SetupLocalDefaults,
        .LoadLocalPreferences = LocalPreferences::LoadLocalPreferences,
        .SaveLocalPreferences = LocalPreferences::SaveLocalPreferences,
    });
    // RunStatusMenuCommand is static, so its address serves as a plain function and the status
    // menu holds no pointer to the App object.
    StatusMenuItem::SetProgramCommandHandler(&App::RunStatusMenuCommand);
    TrayConnections::Connect();
    WindowRequests::Connect();
    // The catalogue puts its questions to the notification and sampling modules through these
    // entries. Whether every scan is watched is answered by ResourceNotifications::CanMonitor.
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
    // Whether a menu is open is answered by TrayConnections, which was connected above.
    AppRequests::Install({
        .ActivateProgram = &WindowHelpers::ActivateApplication,
        .MenuIsOpen = &TrayConnections::MenuIsOpen,
    });
}
} // namespace AppHooks

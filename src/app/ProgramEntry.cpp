#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "controls/ReadableIndicatorStyle.h"
#include "core/DebugLog.h"
#include "foundation/LetGoWorkers.h"
#include "foundation/NilObjectException.h"
#include "foundation/ReadablePalette.h"
#include "platform/CrashExit.h"
#include "shortcut/MenuBarIconController.h"
#include "statusmenu/StatusMenuItem.h"

#include <QApplication>

namespace ProgramEntry {

void EarlyStartup()
{
    // The desktop's style, with check boxes and radio buttons a dark window
    // does not swallow; set first, as a new style resets the palette.
    QApplication::setStyle(new ReadableIndicatorStyle());
    // The desktop's colours, with every text made readable on its ground.
    ReadablePalette::Follow();
    // The tray icon's default picture, drawn while start-up goes on.
    MenuBarIconController::PrepareDefaultImage(StatusMenuItem::kIconPoints);
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes()
{
    CoreFileTypes::Initialize();
}

void NewAppInstance()
{
    App* app = App::Instance();
    if (!app) {
        throw NilObjectException();
    }
    app->SetVersionData(1, 0, 0, 0, 3, QStringLiteral("1.0, © Brenvik Apps. All rights reserved."),
                        QStringLiteral("1.0"), QStringLiteral("Vantrel 1.0"));
}

void ApplicationAddMenuHandlers()
{
    App* app = App::Instance();
    if (!app) {
        throw NilObjectException();
    }
    const struct {
        const char* Name;
        bool (App::*Handler)();
    } handlers[] = {
        {"EditPreferences", &App::EditPreferences_Action},
        {"HelpAbout", &App::HelpAbout_Action},
        {"HelpCheckforUpdates", &App::HelpCheckforUpdates_Action},
        {"HelpHelp", &App::HelpHelp_Action},
        {"WindowBringAlltoFront", &App::WindowBringAlltoFront_Action},
        {"HelpReportaBug", &App::HelpReportaBug_Action},
        {"HelpReleaseNotes", &App::HelpReleaseNotes_Action},
        {"Quit", &App::Quit_Action},
        {"HelpDebugLog", &App::HelpDebugLog_Action},
        {"WindowShowProcesses", &App::WindowShowProcesses_Action},
        {"WindowShowMenuItems", &App::WindowShowMenuItems_Action},
        {"FileImportConfiguration", &App::FileImportConfiguration_Action},
    };
    for (const auto& row : handlers) {
        const auto handler = row.Handler;
        app->AddMenuHandler(QString::fromLatin1(row.Name), [app, handler] { return (app->*handler)(); });
    }
}

int FinishRun(int code)
{
    if (LetGoWorkers::Count() > 0) {
        CoreBasicUI::LogDebugLine(QStringLiteral("Vantrel is exiting with a worker still running."));
        Platform::Crash().ExitNow(code);
    }
    return code;
}

} // namespace ProgramEntry

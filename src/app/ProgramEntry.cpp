#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "app/MenuBarMain.h"
#include "foundation/NilObjectException.h"


namespace ProgramEntry {

void _EarlyStartup()
{
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

void _InitFileTypes()
{
    CoreFileTypes::_Initialize();
}

void _NewAppInstance()
{
    App* app = App::Instance();
    if (!app) {
        throw NilObjectException();
    }
    app->SetVersionData(1, 0, 0, 0, 3, QStringLiteral("1.0, © Brenvik Apps. All rights reserved."),
                        QStringLiteral("1.0"), QStringLiteral("Vantrel 1.0"));
    MenuBarMain::Instance();
}

void _ApplicationAddMenuHandlers()
{
    App* app = App::Instance();
    if (!app) {
        throw NilObjectException();
    }
    const struct {
        const char* Name;
        bool (App::*Handler)();
    } handlers[] = {
        {"EditPreferences", &App::_EditPreferences_Action},
        {"HelpAbout", &App::_HelpAbout_Action},
        {"HelpCheckforUpdates", &App::_HelpCheckforUpdates_Action},
        {"HelpHelp", &App::_HelpHelp_Action},
        {"WindowBringAlltoFront", &App::_WindowBringAlltoFront_Action},
        {"HelpReportaBug", &App::_HelpReportaBug_Action},
        {"HelpReleaseNotes", &App::_HelpReleaseNotes_Action},
        {"Quit", &App::_Quit_Action},
        {"HelpDebugLog", &App::_HelpDebugLog_Action},
        {"WindowShowProcesses", &App::_WindowShowProcesses_Action},
        {"WindowShowMenuItems", &App::_WindowShowMenuItems_Action},
    };
    for (const auto& row : handlers) {
        const auto handler = row.Handler;
        app->AddMenuHandler(QString::fromLatin1(row.Name), [app, handler] { return (app->*handler)(); });
    }
}

} // namespace ProgramEntry

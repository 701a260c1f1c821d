#include "app/App.h"

#include "statusmenu/StatusMenuItem.h"
#include "windows/CoreBasicUIExtensions.h"

// The status menu's own commands, carried out by the application object.
void App::InstallStatusMenuCommands()
{
    StatusMenuItem::SetProgramCommandHandler([](const QString& command, const ApplicationEntryRef& entry) {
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
    });
}

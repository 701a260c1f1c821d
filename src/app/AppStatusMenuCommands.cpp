// The status menu's own commands, carried out by the application object.
#include "app/App.h"

#include "statusmenu/StatusMenuProgramCommand.h"
#include "windows/WindowHelpers.h"

// Finds the application object itself and drops the command when there is none. The entry matters
// to Sample and Information alone and is passed on unchecked. The switch has no default, so a
// value without a case does nothing.
void App::RunStatusMenuCommand(StatusMenuProgramCommand command, const std::shared_ptr<ApplicationEntry>& entry)
{
    App* app = Instance();
    if (!app) {
        return;
    }
    switch (command) {
    case StatusMenuProgramCommand::Welcome:
        // No activation is needed here or for Processes: both openers activate the program
        // themselves once start-up is handled.
        app->ShowWelcome();
        break;
    case StatusMenuProgramCommand::Processes:
        app->ShowProcessWindow();
        break;
    case StatusMenuProgramCommand::Applications:
        // ShowApplications activates too, but only after its start-up check; this call brings the
        // program forward even if the request is then dropped.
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
        // Quit does not set mQuitUnheld, so text in a window, a running sample or a failed save
        // can still hold this quit.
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

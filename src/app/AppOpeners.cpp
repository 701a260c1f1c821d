/*
 * Opens the program's windows on request, or brings back the one already open. An opener that
 * handles its window here first checks that start-up is handled and activates the program, then
 * searches the open windows by class. A window found is given its new content, if the request has
 * any, and shown again; otherwise a new one is built. Information requests go straight to
 * ApplicationInfoOpener, without a check here.
 */
#include "app/App.h"

#include "app/WelcomeWindow.h"
#include "catalog/ApplicationEntry.h"
#include "configimport/MenuConfigurationDocument.h"
#include "controls/toolbar/ToolbarAppearance.h"
#include "core/CorePreferences.h"
#include "core/Startup.h"
#include "processes/ProcessEntry.h"
#include "programwindows/applications/ApplicationsWindow.h"
#include "programwindows/configimport/ImportConfigurationWindow.h"
#include "programwindows/info/ApplicationInfoOpener.h"
#include "programwindows/processes/ProcessesWindow.h"
#include "programwindows/sampling/SampleActivityWindow.h"
#include "update/ProgramServices.h"
#include "windows/WindowHelpers.h"

namespace {

// The first open window of the class; windows are matched by class alone.
template <class Window>
Window* FindOpen()
{
    const QList<QWidget*> windows = WindowBase::ApplicationWindows();
    for (QWidget* widget : windows) {
        auto* window = qobject_cast<Window*>(widget);
        // A window that reports itself closed is passed over, so the caller builds a new one
        // instead of reusing it.
        if (window && !window->ClosedForSure()) {
            return window;
        }
    }
    return nullptr;
}

// Shows a window that was open already, restored if it was minimised, in
// front of the program's other windows and active, as the Window menu does.
void ShowAgain(WindowBase* window)
{
    if (window->isMinimized()) {
        // Clears the minimised bit alone, so a window that was also maximised comes back
        // maximised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->Show(static_cast<QWidget*>(nullptr));
    window->raise();
    window->activateWindow();
}

// The common steps up to the search; false when the request is dropped.
bool MayOpen()
{
    // An early request is dropped, not queued: the caller has to ask again once start-up is
    // handled.
    if (!Startup::ApplicationStartupHandled()) {
        return false;
    }
    WindowHelpers::ActivateApplication();
    return true;
}

} // namespace

void App::ShowApplications()
{
    if (!MayOpen()) {
        return;
    }
    if (ApplicationsWindow* window = FindOpen<ApplicationsWindow>()) {
        // An open window is reloaded too, so repeating the request also refreshes what it shows.
        window->ReloadApplications(QString());
        ShowAgain(window);
        return;
    }
    // No pointer is kept here: a later request finds the window again through the application's
    // window list.
    auto* window = new ApplicationsWindow();
    window->Show(QString(), false);
    window->ReloadApplications(QString());
}

// Shares its window class with ShowProcessSample, so the later of two requests takes over the one
// open window.
void App::ShowSampleActivity(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!MayOpen()) {
        return;
    }
    if (SampleActivityWindow* window = FindOpen<SampleActivityWindow>()) {
        window->Configure(entry);
        ShowAgain(window);
        return;
    }
    auto* window = new SampleActivityWindow();
    // Configured before Show, so the window first appears with its entry already set.
    window->Configure(entry);
    window->Show(QString(), false);
}

void App::ShowImportConfiguration(const std::shared_ptr<MenuConfigurationDocument>& document, const QString& message)
{
    if (!MayOpen()) {
        return;
    }
    if (ImportConfigurationWindow* window = FindOpen<ImportConfigurationWindow>()) {
        // The new document and message go to the open window, so a second import does not open a
        // second window.
        window->Configure(document, message);
        ShowAgain(window);
        return;
    }
    auto* window = new ImportConfigurationWindow();
    window->Configure(document, message);
    window->Show(QString(), false);
}

void App::ShowApplicationInfo(const std::shared_ptr<ApplicationEntry>& entry)
{
    ApplicationInfoOpener::ShowApplicationInfo(entry);
}

void App::ShowProcessWindow()
{
    if (!MayOpen()) {
        return;
    }
    if (ProcessesWindow* window = FindOpen<ProcessesWindow>()) {
        ShowAgain(window);
        return;
    }
    auto* window = new ProcessesWindow();
    window->Show(QString(), false);
}

void App::ShowProcessInfo(const std::shared_ptr<ProcessEntry>& entry)
{
    ApplicationInfoOpener::ShowProcessInfo(entry);
}

// A null entry ends here, whereas ShowProcessInfo passes its entry on unchecked.
void App::ShowProcessApplicationInfo(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!entry) {
        return;
    }
    ShowProcessInfo(entry);
}

// Scheduled by name at the end of start-up and at a second launch, so a second launch too shows
// the window only while the preference is on.
void App::ShowWelcomeAtStartup()
{
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch)) {
        ShowWelcome();
    }
}

// Does not look at the preference that ShowWelcomeAtStartup reads, so the menu command shows the
// window either way.
void App::ShowWelcome()
{
    if (!MayOpen()) {
        return;
    }
    if (WelcomeWindow* window = FindOpen<WelcomeWindow>()) {
        window->ConfigureControls();
        ShowAgain(window);
        return;
    }
    auto* window = new WelcomeWindow();
    window->Show(QString(), false);
}

void App::ShowProcessSample(const std::shared_ptr<ProcessEntry>& entry)
{
    // Both conditions are tested before the activation, so a request without an entry does not
    // pull the program to the front.
    if (!Startup::ApplicationStartupHandled() || !entry) {
        return;
    }
    WindowHelpers::ActivateApplication();
    if (SampleActivityWindow* window = FindOpen<SampleActivityWindow>()) {
        // The window is handed the result of Copy, not the caller's shared entry.
        window->ConfigureProcess(entry->Copy());
        ShowAgain(window);
        return;
    }
    auto* window = new SampleActivityWindow();
    window->ConfigureProcess(entry->Copy());
    window->Show(QString(), false);
}

void App::ConfigureToolbarAppearance(ToolbarController* toolbar)
{
    ToolbarAppearance::Configure(toolbar);
}

#include "app/App.h"

#include "app/wndWelcome.h"
#include "catalog/ApplicationEntry.h"
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/wndImportConfiguration.h"
#include "controls/toolbar/CrossToolbarBVK.h"
#include "controls/toolbar/NSToolbarBVK.h"
#include "controls/toolbar/NSToolbarItemBVK.h"
#include "core/CorePreferences.h"
#include "core/Startup.h"
#include "processes/ProcessEntry.h"
#include "programwindows/applications/wndApplications.h"
#include "programwindows/info/ApplicationInfoOpener.h"
#include "programwindows/processes/wndProcesses.h"
#include "sampling/wndSampleActivity.h"
#include "update/CoreBasicUIServices.h"
#include "windows/CoreBasicUIExtensions.h"

namespace {

// The first open window of the class; windows are matched by class alone.
template <class Window>
Window* FindOpen()
{
    const QList<QWidget*> windows = WindowBVK::ApplicationWindows();
    for (QWidget* widget : windows) {
        auto* window = qobject_cast<Window*>(widget);
        if (window && !window->ClosedForSureBVK()) {
            return window;
        }
    }
    return nullptr;
}

// Shows a window that was open already, restored if it was minimised, in
// front of the program's other windows and active, as the Window menu does.
void ShowAgain(WindowBVK* window)
{
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->Show(static_cast<QWidget*>(nullptr));
    window->raise();
    window->activateWindow();
}

// The common steps up to the search; false when the request is dropped.
bool MayOpen()
{
    if (!Startup::ApplicationStartupHandled()) {
        return false;
    }
    CoreBasicUI::ActivateApplication();
    return true;
}

} // namespace

void App::ShowApplications()
{
    if (!MayOpen()) {
        return;
    }
    if (wndApplications* window = FindOpen<wndApplications>()) {
        window->ReloadApplications(QString());
        ShowAgain(window);
        return;
    }
    auto* window = new wndApplications();
    window->Show(QString(), false);
    window->ReloadApplications(QString());
}

void App::ShowSampleActivity(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!MayOpen()) {
        return;
    }
    if (wndSampleActivity* window = FindOpen<wndSampleActivity>()) {
        window->Configure(entry);
        ShowAgain(window);
        return;
    }
    auto* window = new wndSampleActivity();
    window->Configure(entry);
    window->Show(QString(), false);
}

void App::ShowImportConfiguration(const std::shared_ptr<MenuConfigurationDocument>& document, const QString& message)
{
    if (!MayOpen()) {
        return;
    }
    if (wndImportConfiguration* window = FindOpen<wndImportConfiguration>()) {
        window->Configure(document, message);
        ShowAgain(window);
        return;
    }
    auto* window = new wndImportConfiguration();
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
    if (wndProcesses* window = FindOpen<wndProcesses>()) {
        ShowAgain(window);
        return;
    }
    auto* window = new wndProcesses();
    window->Show(QString(), false);
}

void App::ShowProcessInfo(const std::shared_ptr<ProcessEntry>& entry)
{
    ApplicationInfoOpener::ShowProcessInfo(entry);
}

void App::ShowProcessApplicationInfo(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!entry) {
        return;
    }
    ShowProcessInfo(entry);
}

void App::ShowWelcomeAtStartup()
{
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch)) {
        ShowWelcome();
    }
}

void App::ShowWelcome()
{
    if (!MayOpen()) {
        return;
    }
    if (wndWelcome* window = FindOpen<wndWelcome>()) {
        window->ConfigureControls();
        ShowAgain(window);
        return;
    }
    auto* window = new wndWelcome();
    window->Show(QString(), false);
}

void App::ShowProcessSample(const std::shared_ptr<ProcessEntry>& entry)
{
    if (!Startup::ApplicationStartupHandled() || !entry) {
        return;
    }
    CoreBasicUI::ActivateApplication();
    if (wndSampleActivity* window = FindOpen<wndSampleActivity>()) {
        window->ConfigureProcess(entry->Copy());
        ShowAgain(window);
        return;
    }
    auto* window = new wndSampleActivity();
    window->ConfigureProcess(entry->Copy());
    window->Show(QString(), false);
}

void App::ConfigureToolbarAppearance(CrossToolbarBVK* toolbar)
{
    if (!toolbar || !toolbar->xMacToolbar) {
        return;
    }
    // Items without a border: the toolbar's buttons show one only under the
    // pointer.
    for (const QPointer<NSToolbarItemBVK>& item : std::as_const(toolbar->xMacToolbar->xItems)) {
        if (item) {
            item->SetBordered(false);
        }
    }
}

/*
 * Passes reloaded preferences and changed desktop appearance on to the modules and then to the
 * open windows. Both paths call the modules through AppModules::Current, share the same window
 * walk and refresh the status menu last. They differ in reach: a preferences reload also reloads
 * and reconciles module data and reconfigures the preferences window, while an appearance change
 * only redraws.
 */
#include "app/App.h"

#include "app/AppModules.h"
#include "core/Startup.h"
#include "programwindows/applications/ApplicationsWindow.h"
#include "programwindows/info/ApplicationInfoWindow.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "programwindows/processes/ProcessesWindow.h"
#include "programwindows/sampling/SampleActivityWindow.h"
#include "windows/WindowBase.h"

#include <QPointer>

namespace {

// The open windows at the start of the walk; one that closes during it is
// passed over.
QList<QPointer<QWidget>> OpenWindows()
{
    // The list is a snapshot, so a window opened during the walk is not visited. A window
    // destroyed meanwhile leaves a null QPointer instead of a dangling pointer.
    QList<QPointer<QWidget>> windows;
    const QList<QWidget*> all = WindowBase::ApplicationWindows();
    for (QWidget* window : all) {
        windows.append(window);
    }
    return windows;
}

// Every matching class's action runs, in the table's order.
void Walk(const std::function<void(PreferencesWindow*)>& preferences)
{
    // A null entry fails each cast below, which is how a destroyed window gets skipped. Only the
    // preferences window takes its action from the caller; the other four classes refresh their
    // appearance in both walks.
    for (const QPointer<QWidget>& window : OpenWindows()) {
        if (auto* w = qobject_cast<PreferencesWindow*>(window.data())) {
            preferences(w);
        }
        if (auto* w = qobject_cast<ApplicationsWindow*>(window.data())) {
            w->RefreshAppearance();
        }
        if (auto* w = qobject_cast<ApplicationInfoWindow*>(window.data())) {
            w->RefreshAppearance();
        }
        if (auto* w = qobject_cast<SampleActivityWindow*>(window.data())) {
            w->RefreshAppearance();
        }
        if (auto* w = qobject_cast<ProcessesWindow*>(window.data())) {
            w->RefreshAppearance();
        }
    }
}

} // namespace

void App::EventLoadedPrefs()
{
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    AppModules& modules = AppModules::Current();
    // The catalogue is loaded first and the icon is loaded before the status menu is told to
    // update it, so each later step works from the new preferences.
    modules.ApplicationCatalogLoad();
    modules.ResourceNotificationsReconcile();
    modules.LoginItemReconcile();
    modules.MenuShortcutReconcile();
    modules.MenuBarIconLoad();
    modules.StatusMenuUpdateMenuBarIcon();
    WalkWindowsForPreferences();
    modules.StatusMenuRefresh();
}

void App::Event_AppearanceChanged()
{
    // Unlike the preferences broadcast, this has no start-up test, so the modules called here can
    // be reached as soon as WatchSystem has registered the callback.
    AppModules& modules = AppModules::Current();
    modules.MenuBarIconRefreshAppearance();
    modules.StatusMenuUpdateMenuBarIcon();
    WalkWindowsForAppearance();
    modules.StatusMenuRefresh();
}

void App::WalkWindowsForPreferences()
{
    Walk([](PreferencesWindow* window) {
        // Controls are set up again from the loaded values, not just repainted, because the values
        // themselves may have changed.
        window->ConfigureControls();
        window->ConfigureIconEditor(true);
    });
}

void App::WalkWindowsForAppearance()
{
    Walk([](PreferencesWindow* window) { window->RefreshAppearance(); });
}

#include "app/App.h"

#include "app/AppModules.h"
#include "core/Startup.h"
#include "programwindows/applications/wndApplications.h"
#include "programwindows/info/wndApplicationInfo.h"
#include "programwindows/preferences/wndPreferences.h"
#include "programwindows/processes/wndProcesses.h"
#include "sampling/wndSampleActivity.h"
#include "windows/WindowBVK.h"

#include <QPointer>

namespace {

// The open windows at the start of the walk; one that closes during it is
// passed over.
QList<QPointer<QWidget>> OpenWindows()
{
    QList<QPointer<QWidget>> windows;
    const QList<QWidget*> all = WindowBVK::ApplicationWindows();
    for (QWidget* window : all) {
        windows.append(window);
    }
    return windows;
}

// Every matching class's action runs, in the table's order.
void Walk(const std::function<void(wndPreferences*)>& preferences)
{
    for (const QPointer<QWidget>& window : OpenWindows()) {
        if (auto* w = qobject_cast<wndPreferences*>(window.data())) {
            preferences(w);
        }
        if (auto* w = qobject_cast<wndApplications*>(window.data())) {
            w->RefreshAppearance();
        }
        if (auto* w = qobject_cast<wndApplicationInfo*>(window.data())) {
            w->RefreshAppearance();
        }
        if (auto* w = qobject_cast<wndSampleActivity*>(window.data())) {
            w->RefreshAppearance();
        }
        if (auto* w = qobject_cast<wndProcesses*>(window.data())) {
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
    AppModules& modules = AppModules::Current();
    modules.MenuBarIconRefreshAppearance();
    modules.StatusMenuUpdateMenuBarIcon();
    WalkWindowsForAppearance();
    modules.StatusMenuRefresh();
}

void App::WalkWindowsForPreferences()
{
    Walk([](wndPreferences* window) {
        window->ConfigureControls();
        window->ConfigureIconEditor(true);
    });
}

void App::WalkWindowsForAppearance()
{
    Walk([](wndPreferences* window) { window->RefreshAppearance(); });
}

/*
 * Keeps to a single live settings window: one that is open is shown again, otherwise a new one is
 * built, set to the stored pane and then shown.
 */
#include "app/PreferencesOpener.h"

#include "controls/PagePanel.h"
#include "controls/toolbar/ToolbarController.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "programwindows/preferences/PreferencesWindow.h"
#include "windows/WindowGeometryStore.h"

namespace PreferencesOpener {

void ShowPreferencesWindow()
{
    for (QWidget* window : WindowBase::ApplicationWindows()) {
        // A window already closed may still be listed; it is passed over, so a new one is made.
        if (auto* open = qobject_cast<PreferencesWindow*>(window); open && !open->ClosedForSure()) {
            open->Show(QString(), false);
            return;
        }
    }
    auto* window = new PreferencesWindow();
    const WindowPrefs stored = WindowGeometryStore::GetPrefsWindowValue(QStringLiteral("WindowPreferences"));
    window->SetAnimationStyle(1);
    window->ToolbarInitialize();
    window->ConfigureControls();
    // Needs the number of panes, to fit a stored index to them.
    const int pane = PreferencesPanes::ClampLastPanel(stored.LastPanel, window->panMain()->count());
    window->ChangeTitle(pane, false, true);
    window->IncludeInWindowMenu = false;
    window->Show(QString(), false);
    window->panMain()->update();
}

} // namespace PreferencesOpener

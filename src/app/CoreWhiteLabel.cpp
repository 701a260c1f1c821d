/*
 * Shows the settings window, reusing an open one as it stands or setting up a new one on the
 * stored pane.
 */
#include "app/CoreWhiteLabel.h"

#include "controls/ApplicationPagePanelBVK.h"
#include "controls/toolbar/CrossToolbarBVK.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "programwindows/preferences/wndPreferences.h"
#include "windows/WindowGeometryStore.h"

namespace CoreWhiteLabel {

void ShowPreferencesWindow()
{
    for (QWidget* window : WindowBVK::ApplicationWindows()) {
        if (auto* open = qobject_cast<wndPreferences*>(window); open && !open->ClosedForSureBVK()) {
            open->Show(QString(), false);
            return;
        }
    }
    auto* window = new wndPreferences();
    const WindowPrefs stored = CoreBasicUI::GetPrefsWindowValue(QStringLiteral("WindowPreferences"));
    window->SetAnimationStyle(1);
    window->ToolbarInitialize();
    window->ConfigureControls();
    // The stored number may not fit the panes this window has, so it is clamped against their
    // count before it selects one.
    const int pane = PreferencesPanes::ClampLastPanel(stored.LastPanel, window->panMain()->count());
    window->ChangeTitle(pane, false, true);
    // All set-up comes before Show, so the window appears with its pane and title in place.
    window->IncludeInWindowMenu = false;
    window->Show(QString(), false);
    window->panMain()->update();
}

} // namespace CoreWhiteLabel

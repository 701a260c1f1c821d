/*
 * Answers shared questions about focus, enabled state and dark colours, reading the current state
 * at every call and caching nothing.
 */
#include "controls/ControlState.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "platform/Appearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace ControlState {

bool ButtonsAcceptFocus()
{
    return CorePreferences::GetPrefsNumberValue(PreferenceKeys::FullKeyboardAccessMode) == 3;
}

// Climbs from the control towards its window and stops at the first one switched off by its own
// setEnabled(false). A null control counts as enabled.
bool ParentsEnabled(const QWidget* control)
{
    const QWidget* current = control;
    while (current) {
        // The control's own switch, not Qt's inherited state.
        if (current->testAttribute(Qt::WA_ForceDisabled)) {
            return false;
        }
        if (current->isWindow()) {
            return true;
        }
        const QWidget* parent = current->parentWidget();
        if (!parent || parent->isWindow()) {
            return true;
        }
        current = parent;
    }
    return true;
}

bool IsDarkMode()
{
    if (Platform::ServiceSlot<Platform::Appearance>::IsInstalled()) {
        return Platform::DesktopAppearance().IsDark();
    }
    const QPalette palette = QGuiApplication::palette();
    // Dark means the background is darker than its text; equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace ControlState

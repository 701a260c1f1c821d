/*
 * Keeps a menu item's auto-enable choice as a property, which reads false until set.
 */
#include "controls/DesktopMenuItemBVK.h"

DesktopMenuItemBVK::DesktopMenuItemBVK(const QString& caption, QObject* parent)
    : QAction(caption, parent)
{
}

bool DesktopMenuItemBVK::AutoEnabled() const
{
    return property(kAutoEnabledProperty).toBool();
}

void DesktopMenuItemBVK::SetAutoEnabled(bool autoEnabled)
{
    setProperty(kAutoEnabledProperty, autoEnabled);
}

void DesktopMenuItemBVK::Enable()
{
    if (!isEnabled()) {
        setEnabled(true);
    }
}

// Disables before the signal, so a directly connected handler can call Enable() and have it last.
void DesktopMenuItemBVK::Event_MenuBarSelected()
{
    if (!AutoEnabled() && isEnabled()) {
        setEnabled(false);
    }
    emit MenuBarSelected();
}

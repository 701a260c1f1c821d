/*
 * Keeps the automatic-enabling flag as a dynamic property of the action; until it is set it reads
 * false, so a new item switches off.
 */
#include "controls/MenuBarItem.h"

MenuBarItem::MenuBarItem(const QString& caption, QObject* parent)
    : QAction(caption, parent)
{
}

bool MenuBarItem::AutoEnabled() const
{
    return property(kAutoEnabledProperty).toBool();
}

void MenuBarItem::SetAutoEnabled(bool autoEnabled)
{
    setProperty(kAutoEnabledProperty, autoEnabled);
}

void MenuBarItem::Enable()
{
    if (!isEnabled()) {
        setEnabled(true);
    }
}

void MenuBarItem::Event_MenuBarSelected()
{
    if (!AutoEnabled() && isEnabled()) {
        setEnabled(false);
    }
    // Sent after the switch-off, so a slot calling Enable leaves the item on.
    emit MenuBarSelected();
}

/*
 * Resolves menu items by name through a single replaceable function and switches them on.
 */
#include "controls/MenuBarLookup.h"

#include "controls/MenuBarItem.h"

#include <QAction>

namespace {

MenuBarLookup::Lookup gLookup;

} // namespace

namespace MenuBarLookup {

void InstallLookup(Lookup lookup)
{
    // Replaces the earlier lookup; an empty one makes Item return null again.
    gLookup = std::move(lookup);
}

QAction* Item(const QString& name)
{
    return gLookup ? gLookup(name) : nullptr;
}

void Enable(const QString& name)
{
    QAction* item = Item(name);
    // The cast gives null for a plain QAction, which is then enabled directly.
    if (auto* own = qobject_cast<MenuBarItem*>(item)) {
        own->Enable();
    } else if (item && !item->isEnabled()) {
        item->setEnabled(true);
    }
}

} // namespace MenuBarLookup

/*
 * Passes requests for menu items by name to one lookup function shared by the whole process.
 */
#include "controls/MenuBarItemsBVK.h"

#include "controls/DesktopMenuItemBVK.h"

#include <QAction>

namespace {

MenuBarItemsBVK::Lookup gLookup;

} // namespace

namespace MenuBarItemsBVK {

void InstallLookup(Lookup lookup)
{
    gLookup = std::move(lookup);
}

QAction* Item(const QString& name)
{
    // Calling an empty std::function throws, hence the test.
    return gLookup ? gLookup(name) : nullptr;
}

void Enable(const QString& name)
{
    QAction* item = Item(name);
    // A null item fails this cast and the next test, so nothing happens.
    if (auto* own = qobject_cast<DesktopMenuItemBVK*>(item)) {
        own->Enable();
    } else if (item && !item->isEnabled()) {
        item->setEnabled(true);
    }
}

} // namespace MenuBarItemsBVK

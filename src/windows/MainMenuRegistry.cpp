/*
 * Keeps the program's top-level menus and finds items in them by name, searching depth first and
 * returning the first match, so a name used twice gives only the earlier item.
 */
#include "windows/MainMenuRegistry.h"

#include "controls/MenuBarLookup.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// Weak pointers: a menu deleted by its owner turns null here, and Menus() leaves it out.
QList<QPointer<QMenu>> gMenus;

QAction* FindIn(QMenu* menu, const QString& name)
{
    // Either name will do, the action's or the menu's own; both lead to the menuAction.
    if (menu->menuAction()->objectName() == name || menu->objectName() == name) {
        return menu->menuAction();
    }
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // A submenu's own name is tested at the start of the nested call, so the other branch sees
        // only plain entries.
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindIn(sub, name)) {
                return found;
            }
        } else if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

namespace MainMenuRegistry {

void SetMenus(const QList<QMenu*>& menus)
{
    // Controls find the menu bar's items through this tree.
    MenuBarLookup::InstallLookup(&MainMenuRegistry::Item);
    gMenus.clear();
    for (QMenu* menu : menus) {
        gMenus.append(menu);
    }
}

QList<QMenu*> Menus()
{
    QList<QMenu*> menus;
    for (const QPointer<QMenu>& menu : gMenus) {
        if (menu) {
            menus.append(menu);
        }
    }
    return menus;
}

QAction* Item(const QString& name)
{
    if (name.isEmpty()) {
        return nullptr;
    }
    const QList<QMenu*> menus = Menus();
    for (QMenu* menu : menus) {
        if (QAction* found = FindIn(menu, name)) {
            return found;
        }
    }
    return nullptr;
}

QMenu* Menu(const QString& name)
{
    QAction* action = Item(name);
    return action ? action->menu() : nullptr;
}

void EnableItem(const QString& name)
{
    QAction* item = Item(name);
    if (item && !item->isEnabled()) {
        item->setEnabled(true);
    }
}

} // namespace MainMenuRegistry

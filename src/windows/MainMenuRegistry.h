#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;

// Where the program's one menu tree is kept so that every window can show it
// in its own menu bar and code can reach an item by its name. The shell
// installs the top-level menus; each menu's menuAction() and each item carry
// the item name as their objectName.
namespace MainMenuRegistry {

// Installs the top-level menus in display order (the caller keeps ownership).
void SetMenus(const QList<QMenu*>& menus);
QList<QMenu*> Menus();

// The item of that name anywhere in the tree (a submenu by its menuAction);
// null when the tree has none.
QAction* Item(const QString& name);
// The submenu of that name; null when the tree has none.
QMenu* Menu(const QString& name);

// Enables the named item when it is there and disabled.
void EnableItem(const QString& name);

} // namespace MainMenuRegistry

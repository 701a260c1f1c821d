#pragma once

#include "catalog/ApplicationEntry.h"
#include "statusmenu/MenuBarImage.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;

// The parts of the tray that build on the status menu: the folder submenus,
// the chosen icon and the shortcut's hold on the menu. The application
// installs them; without them the menu has no folder submenus, the default
// icon and nothing that holds it shut. Main thread only.
namespace StatusMenuParts {

struct Parts {
    std::function<QMenu*(const ApplicationEntryRef&)> CreateFolderMenu;
    std::function<void(QAction*, const QString& name, bool folder)> AssignFolderIcon;
    std::function<MenuBarImageRef(double size)> DefaultImage;
    std::function<MenuBarImageRef(const MenuBarImageRef& fallback)> CurrentImage;
    std::function<bool()> PopupIsBlocked;
};

void Install(Parts parts);

QMenu* CreateFolderMenu(const ApplicationEntryRef& entry);
void AssignFolderIcon(QAction* item, const QString& name, bool folder);
MenuBarImageRef DefaultImage(double size);
MenuBarImageRef CurrentImage(const MenuBarImageRef& fallback);
bool PopupIsBlocked();

} // namespace StatusMenuParts

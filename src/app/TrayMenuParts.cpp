#include "app/TrayMenuParts.h"

#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuController.h"
#include "shortcut/MenuBarIconController.h"

QMenu* TrayMenuParts::CreateFolderMenu(const ApplicationEntryRef& entry)
{
    return FolderMenuController::CreateRootMenu(entry);
}

void TrayMenuParts::AssignFolderIcon(QAction* item, const QString& name, bool folder)
{
    FolderMenuController::AssignIcon(item, name, folder);
}

MenuBarImageRef TrayMenuParts::DefaultImage(double size)
{
    return MenuBarIconController::DefaultImage(size);
}

MenuBarImageRef TrayMenuParts::CurrentImage(const MenuBarImageRef& fallback)
{
    return MenuBarIconController::CurrentImage(fallback);
}

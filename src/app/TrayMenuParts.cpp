/*
 * Forwards the status menu's requests for folder submenus, icons and tray images to the two
 * controllers that do the work. It keeps no state, so one instance can serve every call.
 */
#include "app/TrayMenuParts.h"

#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuController.h"
#include "trayicon/TrayIconController.h"

QMenu* TrayMenuParts::CreateFolderMenu(const ApplicationEntryRef& entry)
{
    return FolderMenuController::CreateRootMenu(entry);
}

void TrayMenuParts::AssignFolderIcon(QAction* item, const QString& name, bool folder)
{
    FolderMenuController::AssignIcon(item, name, folder);
}

TrayIconImageRef TrayMenuParts::DefaultImage(double size)
{
    return TrayIconController::DefaultImage(size);
}

TrayIconImageRef TrayMenuParts::CurrentImage(const TrayIconImageRef& fallback)
{
    return TrayIconController::CurrentImage(fallback);
}

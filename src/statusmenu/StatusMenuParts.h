#pragma once

#include "catalog/ApplicationEntry.h"
#include "trayicon/TrayIconImage.h"

#include <QString>

class QAction;
class QMenu;

// What the status menu asks of the parts of the tray built on it while it
// builds: the folder submenus and the chosen icon. The application installs
// one (StatusMenuItem::InstallParts); this base answers as a menu without
// them does: no folder submenus, no folder icons, no icon of its own and the
// status menu's own icon as the tray's. Main thread only.
class StatusMenuParts {
public:
    virtual ~StatusMenuParts() = default;

    // The submenu of a folder pin; null for none.
    virtual QMenu* CreateFolderMenu(const ApplicationEntryRef& entry);
    virtual void AssignFolderIcon(QAction* item, const QString& name, bool folder);
    // The status menu's own icon at that size; null for none.
    virtual TrayIconImageRef DefaultImage(double size);
    // The image the tray shows: the chosen one, else the fallback.
    virtual TrayIconImageRef CurrentImage(const TrayIconImageRef& fallback);
};

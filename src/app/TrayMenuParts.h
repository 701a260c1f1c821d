#pragma once

#include "statusmenu/StatusMenuParts.h"

// The status menu's folder submenus and icons from the folder menus, and the
// tray's image from the tray-icon chooser.
class TrayMenuParts final : public StatusMenuParts {
public:
    QMenu* CreateFolderMenu(const ApplicationEntryRef& entry) override;
    void AssignFolderIcon(QAction* item, const QString& name, bool folder) override;
    TrayIconImageRef DefaultImage(double size) override;
    TrayIconImageRef CurrentImage(const TrayIconImageRef& fallback) override;
};

#pragma once

#include "trayicon/TrayIconImage.h"

namespace Platform {
class StatusBarItem;
}

// What the tray-icon chooser needs of the icon in the tray, which the status
// menu above it owns: the application installs one
// (TrayIconController::InstallHost). This base answers as a program without
// an icon in the tray. Main thread only.
class TrayIconHost {
public:
    virtual ~TrayIconHost() = default;

    // The program has a status item, placed in the tray or not.
    virtual bool HasIcon() const;
    // The status menu is open.
    virtual bool MenuIsOpen() const;
    // The icon in the tray, for its geometry; null when there is none.
    virtual const Platform::StatusBarItem* TrayItem() const;
    // The image the icon shows, and a new one for it.
    virtual TrayIconImageRef ShownImage() const;
    virtual void ShowImage(const TrayIconImageRef& image);
    // The status menu's own icon, the fallback of the chosen one.
    virtual TrayIconImageRef OwnImage() const;
};

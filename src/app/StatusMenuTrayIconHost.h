#pragma once

#include "trayicon/TrayIconHost.h"

// The tray-icon chooser's view of the status menu's current status item.
class StatusMenuTrayIconHost final : public TrayIconHost {
public:
    bool HasIcon() const override;
    bool MenuIsOpen() const override;
    const Platform::StatusBarItem* TrayItem() const override;
    TrayIconImageRef ShownImage() const override;
    void ShowImage(const TrayIconImageRef& image) override;
    TrayIconImageRef OwnImage() const override;
};

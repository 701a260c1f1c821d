/*
 * Answers the tray-icon chooser by looking up the current status item anew on each call, so no
 * pointer is kept that could go stale. Without an item, questions about it give false or null and
 * an image to show is dropped.
 */
#include "app/StatusMenuTrayIconHost.h"

#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"

bool StatusMenuTrayIconHost::HasIcon() const
{
    return StatusMenuItem::eStatusItem() != nullptr;
}

bool StatusMenuTrayIconHost::MenuIsOpen() const
{
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item && item->IsTracking();
}

const Platform::StatusBarItem* StatusMenuTrayIconHost::TrayItem() const
{
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item ? item->TrayItem() : nullptr;
}

TrayIconImageRef StatusMenuTrayIconHost::ShownImage() const
{
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item ? item->Image() : nullptr;
}

void StatusMenuTrayIconHost::ShowImage(const TrayIconImageRef& image)
{
    if (TrayStatusItem* item = StatusMenuItem::eStatusItem()) {
        item->SetImage(image);
    }
}

// Needs no status item, unlike the other methods.
TrayIconImageRef StatusMenuTrayIconHost::OwnImage() const
{
    return StatusMenuItem::DefaultIcon();
}

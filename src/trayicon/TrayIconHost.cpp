/*
 * Answers for a program with no tray icon: the queries return false or null, and ShowImage ignores
 * the image it gets.
 */
#include "trayicon/TrayIconHost.h"

bool TrayIconHost::HasIcon() const
{
    return false;
}

bool TrayIconHost::MenuIsOpen() const
{
    return false;
}

const Platform::StatusBarItem* TrayIconHost::TrayItem() const
{
    return nullptr;
}

TrayIconImageRef TrayIconHost::ShownImage() const
{
    return nullptr;
}

void TrayIconHost::ShowImage(const TrayIconImageRef& image)
{
    Q_UNUSED(image);
}

TrayIconImageRef TrayIconHost::OwnImage() const
{
    return nullptr;
}

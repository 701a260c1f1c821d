/*
 * Keeps a guarded pointer to the current status item, which reads as null once that item is
 * deleted.
 */
#include "app/StatusMenuItem.h"

#include "app/MyCocoaStatusItemMBS.h"

#include <QPointer>

namespace StatusMenuItem {

namespace {
QPointer<MyCocoaStatusItemMBS> mStatusItem;
}

MyCocoaStatusItemMBS* eStatusItem()
{
    return mStatusItem;
}

void SeteStatusItem(MyCocoaStatusItemMBS* item)
{
    mStatusItem = item;
}

} // namespace StatusMenuItem

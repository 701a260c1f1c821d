/*
 * Puts off a menu request by one millisecond through the event loop and ignores further requests
 * while one is pending.
 */
#include "app/MyCocoaStatusItemMBS.h"

#include <QTimer>

MyCocoaStatusItemMBS::MyCocoaStatusItemMBS(QObject* parent)
    : QObject(parent)
{
}

void MyCocoaStatusItemMBS::RequestMenu()
{
    if (mTracking || mMenuRequested) {
        return;
    }
    mMenuRequested = true;
    QTimer::singleShot(1, this, &MyCocoaStatusItemMBS::ShowMenu);
}

void MyCocoaStatusItemMBS::ShowMenu()
{
    mMenuRequested = false;
}

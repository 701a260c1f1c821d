#pragma once

#include "shortcut/MenuBarImage.h"

#include <QString>

class MyCocoaStatusItemMBS;

// The status menu: the program's icon in the tray and its menu. Main thread
// only.
namespace StatusMenuItem {

// Puts the icon into the tray and builds its menu. Empty on success, else one
// sentence for the user, and nothing is left behind.
QString CreateMenu();

// Rebuilds the menu unless there is no icon or its menu is open.
void Refresh();

// Takes the icon out of the tray and drops the menu; safe when there is none.
void RemoveMenu();

// Gives the icon the current tray image; nothing while there is no icon,
// tried again 40 ms later while its menu is open.
void UpdateMenuBarIcon();

// The status menu's own icon, the fallback of the chosen one; null before
// the status menu is created and after it is removed.
MenuBarImageRef DefaultIcon();

// True when the icon exists, no menu command waits to run and the menu is
// not open.
bool CanOpenFromShortcut();

// The program's status item; null until the status menu has been created.
MyCocoaStatusItemMBS* eStatusItem();
void SeteStatusItem(MyCocoaStatusItemMBS* item);

} // namespace StatusMenuItem

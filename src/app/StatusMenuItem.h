#pragma once

class MyCocoaStatusItemMBS;

// The status menu's module state that other windows reach.
namespace StatusMenuItem {

// The program's status item; null until the status menu has been created.
MyCocoaStatusItemMBS* eStatusItem();
void SeteStatusItem(MyCocoaStatusItemMBS* item);

} // namespace StatusMenuItem

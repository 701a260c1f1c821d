#pragma once

// Connects the folder submenus and the tray-icon chooser to what the status
// menu tells, and installs what the menu asks of them. Called again, it
// replaces the connections it made before.
namespace TrayConnections {

void Connect();
// The status menu is open (tracking); false without a status item.
bool MenuIsOpen();

} // namespace TrayConnections

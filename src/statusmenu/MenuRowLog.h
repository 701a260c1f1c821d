#pragma once

#include <QString>

class QEvent;
class QMenu;

// Where the rows of the status menus are, for scripts that drive the real
// program: with VANTREL_MENU_LOG naming a file, each menu shown, and each
// change to a shown one, appends a block of tab-separated lines
//   menu <serial> shown|changed <window id> <title>
//   row <index> <x> <y> <width> <height> <flags> <title>
//   end
// with the rows' rectangles in root coordinates and flags a comma list of
// separator, disabled and submenu ("-" for none). Nothing happens without
// the variable.
namespace MenuRowLog {

// Called with each event of a status menu.
void Notice(QMenu* menu, const QEvent* event);

} // namespace MenuRowLog

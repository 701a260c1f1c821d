#pragma once

#include "controls/MenuCommand.h"

class QWidget;

// The Edit commands that Qt's own controls carry out by themselves: Undo,
// Cut, Copy, Paste and Select All in a line edit or text edit, and Select
// All in a list, table or spin box. The menu bar falls back on them for the
// focused control when no handler took the command.
namespace StandardControlCommands {

// Carries the command out on the control; false when it has none for it.
bool Run(QWidget* control, MenuCommand command);

} // namespace StandardControlCommands

#pragma once

class ProcessTableView;

// What the Processes window lists, for scripts that drive the real program:
// with VANTREL_PROCESS_LIST_LOG naming a file, each list update appends a
// block of tab-separated lines
//   list <serial> <row count>
//   column <identifier> <x> <y> <width> <height>
//   row <index> <x> <y> <width> <height> <pid> <name>
//   end
// with each header section's and row's rectangle in root coordinates (the name cell; rows
// scrolled out of view included). Nothing happens without the variable.
namespace ProcessListLog {

void Write(const ProcessTableView* table, const char* pidIdentifier, const char* nameIdentifier);

} // namespace ProcessListLog

#pragma once

#include "processes/ProcessCatalog.h"

#include <QString>

// Which command the Processes window offers for a set of rows: "information",
// "sample" and "reveal" take exactly one row, the others one or more, and
// every row must allow the command in the process catalogue.
namespace ProcessSelectionRules {

bool CanSelection(const QString& command, const ProcessRows& rows);
// Why the session refuses the command for the rows (the first row's
// sentence); empty when it does not.
QString SessionRefusal(const QString& command, const ProcessRows& rows);

} // namespace ProcessSelectionRules

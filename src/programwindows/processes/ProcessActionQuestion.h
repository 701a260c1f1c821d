#pragma once

#include "processes/ProcessCatalog.h"
#include "processes/ProcessCommand.h"

// The question a window asks before it queues a command that may end
// processes: every Force Quit, and a Quit that signals a plain process. The
// catalogue carries out only what was confirmed, so no question waits inside
// its refresh cycle.
namespace ProcessActionQuestion {
// True when the command needs no question or the user confirmed it; Return
// takes the question's safe answer, Cancel.
bool Confirmed(ProcessCommand command, const ProcessRows& rows);
} // namespace ProcessActionQuestion

#pragma once

// SIGTERM, SIGINT and SIGHUP are held blocked and taken only while the tool
// waits, so a stop request never lands while the target's threads are halted.
// SIGCHLD is held too: it tells the tool at once that a traced thread halted.
#include <chrono>

namespace TerminationSignals {

void Block();
// Waits up to `duration` for a traced thread to change state or for a
// termination signal, even after one arrived earlier.
void WaitForChildOrSignal(std::chrono::nanoseconds duration);
// The signal that asked the tool to end, 0 while none did.
int Received();
// Ends the tool by the signal it received, with the default action.
[[noreturn]] void ExitBySignal();

} // namespace TerminationSignals

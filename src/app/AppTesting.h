#pragma once

class QString;

namespace AppTesting {
// Back to the state after construction: no quit held, not closing, nothing
// pending, QuitWithoutSaving false, not watching the system.
void Reset();
// Runs every call the application object has pending now, in place of
// waiting for their timers; how many ran.
int RunPendingCalls();
// The delay of the pending call; -1 when none is pending.
int PendingCallDelay(const QString& operation);
} // namespace AppTesting

#pragma once

class TimerUpdateDebugLog;

namespace DebugLogTesting {
// Empties the list and drops the timer, as at program start.
void Reset();
// The timer that carries new lines to an open Debug Log window; null until
// start-up creates it.
TimerUpdateDebugLog* Timer();
} // namespace DebugLogTesting

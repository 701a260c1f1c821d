#pragma once

namespace DebugLogTesting {
// Empties the list and drops the timer, as at program start.
void Reset();
} // namespace DebugLogTesting

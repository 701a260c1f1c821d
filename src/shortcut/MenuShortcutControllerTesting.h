#pragma once

#include <functional>

namespace MenuShortcutControllerTesting {
// Back to the state at program start; a live registration is released.
void Reset();
// The clock of the recording deadline, in microseconds.
void SetClock(std::function<double()> microseconds);
// Whether a registration is live.
bool HasRegistration();
} // namespace MenuShortcutControllerTesting

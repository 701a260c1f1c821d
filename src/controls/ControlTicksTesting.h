#pragma once

#include <functional>

namespace ControlTicksTesting {
// Answers every later Now() from the clock; an empty clock restores the real one.
void SetClock(std::function<double()> clock);
} // namespace ControlTicksTesting

#pragma once

#include <functional>

// The tick counter the controls count double clicks on: sixtieths of a
// second since the machine started. Tests install a clock of their own.
namespace ControlTicks {

double Now();

} // namespace ControlTicks

namespace ControlTicksTesting {
// Answers every later Now() from the clock; an empty clock restores the real one.
void SetClock(std::function<double()> clock);
} // namespace ControlTicksTesting

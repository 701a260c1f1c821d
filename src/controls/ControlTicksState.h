#pragma once

#include <functional>

namespace ControlTicks::Detail {

// Answers Now() in place of the real clock; empty in the program.
extern std::function<double()> gClock;

} // namespace ControlTicks::Detail

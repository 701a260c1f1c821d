#pragma once

#include <functional>

// The system's tick count: sixtieths of a second from a monotonic clock that
// starts at an arbitrary moment. Used for short intervals such as bursts of
// typing.
namespace SystemTicks {

double Ticks();

} // namespace SystemTicks

namespace SystemTicksTesting {
// Replaces the clock; an empty function brings the real one back.
void SetSource(std::function<double()> source);
} // namespace SystemTicksTesting

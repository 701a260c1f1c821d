#pragma once

// The system's tick count: sixtieths of a second from a monotonic clock that
// starts at an arbitrary moment. Used for short intervals such as bursts of
// typing.
namespace SystemTicks {

double Ticks();

} // namespace SystemTicks

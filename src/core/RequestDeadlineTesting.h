#pragma once

#include <QtGlobal>

namespace RequestDeadlineTesting {

// Request deadlines read a clock that stands still until Advance moves it.
void UseManualClock();
// Moves the manual clock and lets every deadline that has passed fire.
void Advance(qint64 milliseconds);
// Back to the monotonic clock.
void UseSystemClock();

} // namespace RequestDeadlineTesting

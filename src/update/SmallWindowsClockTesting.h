#pragma once

#include <QDateTime>

#include <functional>

namespace SmallWindowsClockTesting {
// Every later "now" comes from the function; an empty one is the system clock.
void SetNow(std::function<QDateTime()> now);
// Back to the system clock.
void Reset();
} // namespace SmallWindowsClockTesting

#pragma once

#include <QDateTime>

// The moment the About window and the rating prompt take as "now". Tests put
// a clock of their own in place (SmallWindowsClockTesting.h).
namespace SmallWindowsClock {

// The current date and time in the local time zone.
QDateTime Now();

} // namespace SmallWindowsClock

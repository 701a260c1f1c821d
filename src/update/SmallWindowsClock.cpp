/*
 * Gives the current moment, from the replacement function if one is set, otherwise from the system
 * clock.
 */
#include "update/SmallWindowsClock.h"

#include "update/SmallWindowsClockState.h"

namespace SmallWindowsClock::Detail {

std::function<QDateTime()> gNow;

} // namespace SmallWindowsClock::Detail

namespace SmallWindowsClock {

QDateTime Now()
{
    return Detail::gNow ? Detail::gNow() : QDateTime::currentDateTime();
}

} // namespace SmallWindowsClock

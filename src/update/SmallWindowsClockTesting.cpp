/*
 * Swaps the function behind SmallWindowsClock::Now; it stays until the next SetNow or Reset.
 */
#include "update/SmallWindowsClockTesting.h"

#include "update/SmallWindowsClockState.h"

namespace SmallWindowsClockTesting {

void SetNow(std::function<QDateTime()> now)
{
    SmallWindowsClock::Detail::gNow = std::move(now);
}

void Reset()
{
    SmallWindowsClock::Detail::gNow = nullptr;
}

} // namespace SmallWindowsClockTesting

/*
 * Replaces the clock that ControlTicks::Now() asks first, through the shared gClock.
 */
#include "controls/ControlTicksTesting.h"

#include "controls/ControlTicksState.h"

namespace ControlTicksTesting {

void SetClock(std::function<double()> clock)
{
    ControlTicks::Detail::gClock = std::move(clock);
}

} // namespace ControlTicksTesting

#include "controls/ControlTicks.h"

#include "controls/ControlTicksState.h"

#include <chrono>

namespace ControlTicks {

namespace Detail {

std::function<double()> gClock;

} // namespace Detail

using Detail::gClock;

double Now()
{
    if (gClock) {
        return gClock();
    }
    // The monotonic clock counts from boot, so the first press of a run is
    // never taken for the second of a double click.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count() * 60.0;
}

} // namespace ControlTicks

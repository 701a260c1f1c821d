/*
 * Gives the time in sixtieths of a second, from a replacement function when one is set, else from
 * the steady clock.
 */
#include "foundation/SystemTicks.h"

#include "foundation/SystemTicksState.h"

#include <chrono>

namespace SystemTicks::Detail {

std::function<double()>& Source()
{
    static std::function<double()> source;
    return source;
}

} // namespace SystemTicks::Detail

namespace SystemTicks {

using Detail::Source;

double Ticks()
{
    if (Source()) {
        return Source()();
    }
    using namespace std::chrono;
    const auto now = steady_clock::now().time_since_epoch();
    // Fractions survive: 0.5 seconds gives 30 ticks.
    return duration_cast<duration<double>>(now).count() * 60.0;
}

} // namespace SystemTicks

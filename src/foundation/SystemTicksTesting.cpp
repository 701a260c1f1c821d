/*
 * Swaps the function that SystemTicks::Ticks asks before the steady clock.
 */
#include "foundation/SystemTicksTesting.h"

#include "foundation/SystemTicksState.h"

namespace SystemTicksTesting {

void SetSource(std::function<double()> source)
{
    SystemTicks::Detail::Source() = std::move(source);
}

} // namespace SystemTicksTesting

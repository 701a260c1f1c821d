/*
 * Sorts mouse presses into taken, double and single by the ticks passed since the previous one.
 */
#include "controls/text/TextControlEvents.h"

#include "controls/ControlTicks.h"

namespace {

constexpr double kTextDoubleClickTicks = 60.0;

} // namespace

TextControlEvents::Press TextControlEvents::TakePress(qint64 x, qint64 y)
{
    // The old time has to be read before the new one overwrites it; a press the owner takes is
    // recorded as well.
    const double previous = LastMouseDownTicks;
    LastMouseDownTicks = ControlTicks::Now();
    if (MouseDown && MouseDown(x, y)) {
        return Press::Taken;
    }
    if (ControlTicks::Now() - previous <= kTextDoubleClickTicks) {
        // A third quick press is not another double press.
        LastMouseDownTicks = -1;
        return Press::Double;
    }
    return Press::Single;
}

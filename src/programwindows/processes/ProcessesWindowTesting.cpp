/*
 * Hands the probe given by a test to the global that the list update calls.
 */
#include "programwindows/processes/ProcessesWindowTesting.h"

#include "programwindows/processes/ProcessesWindowState.h"

namespace ProcessesWindowTesting {

void SetTableChangeProbe(std::function<void()> probe)
{
    ProcessesWindowDetail::gTableChangeProbe = std::move(probe);
}

} // namespace ProcessesWindowTesting

/*
 * Hands a test's callback to the shared table change probe, replacing whatever was set before.
 */
#include "programwindows/processes/wndProcessesTesting.h"

#include "programwindows/processes/wndProcessesState.h"

namespace wndProcessesTesting {

void SetTableChangeProbe(std::function<void()> probe)
{
    wndProcessesDetail::gTableChangeProbe = std::move(probe);
}

} // namespace wndProcessesTesting

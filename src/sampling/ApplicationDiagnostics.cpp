#include "sampling/ApplicationDiagnostics.h"

#include "sampling/ApplicationDiagnosticsState.h"

namespace ApplicationDiagnostics::Detail {

bool gBusy = false;
bool gShuttingDown = false;
int gShutdownCount = 0;

} // namespace ApplicationDiagnostics::Detail

namespace ApplicationDiagnostics {

using namespace Detail;

bool CanSampleProcess(const ProcessEntry* entry)
{
    return false;
}

bool IsBusy()
{
    return gBusy;
}

void Shutdown()
{
    gShuttingDown = true;
    ++gShutdownCount;
}

} // namespace ApplicationDiagnostics

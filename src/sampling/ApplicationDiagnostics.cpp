#include "sampling/ApplicationDiagnostics.h"

#include "catalog/ApplicationEntry.h"
#include "sampling/ApplicationDiagnosticsState.h"

namespace ApplicationDiagnostics::Detail {

bool gBusy = false;
bool gShuttingDown = false;
int gShutdownCount = 0;
std::function<bool(const ApplicationEntry&)> gSampleProbe;

} // namespace ApplicationDiagnostics::Detail

namespace ApplicationDiagnostics {

using namespace Detail;

bool CanSampleProcess(const ProcessEntry* entry)
{
    return false;
}

bool CanSample(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!entry || gShuttingDown) {
        return false;
    }
    return gSampleProbe ? gSampleProbe(*entry) : false;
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

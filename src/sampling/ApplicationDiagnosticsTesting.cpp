#include "sampling/ApplicationDiagnosticsTesting.h"

#include "sampling/ApplicationDiagnosticsState.h"

namespace ApplicationDiagnosticsTesting {

using namespace ApplicationDiagnostics::Detail;

void SetBusy(bool busy)
{
    gBusy = busy;
}

void SetSampleProbe(std::function<bool(const ApplicationEntry&)> probe)
{
    gSampleProbe = std::move(probe);
}

int ShutdownCount()
{
    return gShutdownCount;
}

void Reset()
{
    gBusy = false;
    gShuttingDown = false;
    gShutdownCount = 0;
    gSampleProbe = nullptr;
}

} // namespace ApplicationDiagnosticsTesting

#include "sampling/ApplicationDiagnosticsTesting.h"

#include "sampling/ApplicationDiagnosticsState.h"

namespace ApplicationDiagnosticsTesting {

using namespace ApplicationDiagnostics::Detail;

void SetBusy(bool busy)
{
    gBusy = busy;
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
}

} // namespace ApplicationDiagnosticsTesting

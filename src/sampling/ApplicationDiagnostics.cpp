#include "sampling/ApplicationDiagnostics.h"

namespace {

bool gBusy = false;
bool gShuttingDown = false;
int gShutdownCount = 0;

} // namespace

namespace ApplicationDiagnostics {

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

namespace ApplicationDiagnosticsTesting {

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

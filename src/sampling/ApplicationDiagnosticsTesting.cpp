/*
 * Lets tests set and read the engine's state directly, without starting the sampling tool. The
 * setters change one value each and schedule nothing, so a test that needs a tick has to cause it
 * itself.
 */
#include "sampling/ApplicationDiagnosticsTesting.h"

#include "foundation/DeferredCalls.h"
#include "sampling/ActivitySampleTask.h"
#include "sampling/ApplicationDiagnosticsState.h"

namespace ApplicationDiagnosticsTesting {

using ApplicationDiagnostics::Detail::State;

void SetBusy(bool busy)
{
    State().IsBusy = busy;
}

void SetSampleProbe(std::function<bool(const ApplicationEntry&)> probe)
{
    ApplicationDiagnostics::Detail::gSampleProbe = std::move(probe);
}

int ShutdownCount()
{
    return ApplicationDiagnostics::Detail::gShutdownCount;
}

QString StopReason()
{
    return State().mStopReason;
}

bool TickScheduled()
{
    return State().mTickScheduled;
}

void SetCurrentJobID(quint64 id)
{
    State().CurrentJobID = id;
}

void Reset()
{
    // The pending tick goes together with the flag that records it; otherwise a leftover call
    // could run against the fresh state.
    DeferredCalls::Cancel(ApplicationDiagnostics::Detail::kTickKey);
    State() = ApplicationDiagnostics::Detail::EngineState();
    ApplicationDiagnostics::Detail::gShutdownCount = 0;
    ApplicationDiagnostics::Detail::gSampleProbe = nullptr;
}

} // namespace ApplicationDiagnosticsTesting

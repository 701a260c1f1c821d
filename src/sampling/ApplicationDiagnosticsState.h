#pragma once

#include <functional>

class ApplicationEntry;

namespace ApplicationDiagnostics::Detail {
extern bool gBusy;
extern bool gShuttingDown;
// How often Shutdown was asked for.
extern int gShutdownCount;
// Answers CanSample in tests; empty: the tool's own answer.
extern std::function<bool(const ApplicationEntry&)> gSampleProbe;
} // namespace ApplicationDiagnostics::Detail

#pragma once

namespace ApplicationDiagnostics::Detail {
extern bool gBusy;
extern bool gShuttingDown;
// How often Shutdown was asked for.
extern int gShutdownCount;
} // namespace ApplicationDiagnostics::Detail

#pragma once

namespace Platform {

// Fills every service slot with the real Linux back ends (program start).
void InstallLinuxBackends();

// Holds the quit signals (SIGINT, SIGTERM, SIGHUP) from the first line of
// main until the quit handlers watch them, so one that comes early is carried
// out once the event loop runs instead of ending the program at once.
void CatchQuitSignalsEarly();

// Before the application object is made: asks the system and the session
// bus whether they answer, within a short deadline, and has the program and
// Qt go without one that does not, so that no bus connection can hang.
void ProbeBusesEarly();

// Fills every service slot with fresh scriptable in-memory back ends (tests).
void InstallSimulatedBackends();

} // namespace Platform

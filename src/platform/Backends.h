#pragma once

namespace Platform {

// Fills every service slot with the real Linux back ends (program start).
void InstallLinuxBackends();

// Fills every service slot with fresh scriptable in-memory back ends (tests).
void InstallSimulatedBackends();

} // namespace Platform

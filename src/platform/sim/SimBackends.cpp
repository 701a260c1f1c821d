#include "platform/Backends.h"

#include "platform/sim/SimSystemLog.h"

namespace Platform {

void InstallSimulatedBackends()
{
    ServiceSlot<SystemLog>::Install(std::make_unique<Sim::SimSystemLog>());
}

} // namespace Platform

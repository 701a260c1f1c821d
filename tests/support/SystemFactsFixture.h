#pragma once

#include "platform/sim/SimSystemFacts.h"

#include <memory>

namespace TestSupport {

// Installs a fresh simulated system (unsandboxed, home in the temporary
// folder) and hands it back for scripting.
inline Platform::Sim::SimSystemFacts& FreshSystemFacts()
{
    auto facts = std::make_unique<Platform::Sim::SimSystemFacts>();
    Platform::Sim::SimSystemFacts& ref = *facts;
    Platform::ServiceSlot<Platform::SystemFacts>::Install(std::move(facts));
    return ref;
}

} // namespace TestSupport

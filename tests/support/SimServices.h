#pragma once

#include "platform/ServiceSlot.h"

#include <memory>

namespace TestSupport {

// Installs a fresh simulated back end for a service and hands it back for
// scripting.
template <class Service, class Sim>
Sim& FreshSim()
{
    auto sim = std::make_unique<Sim>();
    Sim& ref = *sim;
    Platform::ServiceSlot<Service>::Install(std::move(sim));
    return ref;
}

} // namespace TestSupport

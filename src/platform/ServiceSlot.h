#pragma once

#include <cstdlib>
#include <memory>
#include <utility>

namespace Platform {

// Holds the one back end of a platform service. Start-up installs the Linux
// back ends, tests install the simulated ones; the program only ever sees the
// interface.
template <class Service>
class ServiceSlot {
public:
    static Service& Get()
    {
        Service* service = Instance().get();
        if (!service) {
            std::abort(); // a service was used before any back end was installed
        }
        return *service;
    }

    static bool IsInstalled() { return Instance() != nullptr; }

    // Installs a back end and hands back the one it replaces.
    static std::unique_ptr<Service> Install(std::unique_ptr<Service> service)
    {
        std::swap(Instance(), service);
        return service;
    }

private:
    static std::unique_ptr<Service>& Instance()
    {
        static std::unique_ptr<Service> instance;
        return instance;
    }
};

} // namespace Platform

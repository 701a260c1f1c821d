#pragma once

#include "platform/ServiceSlot.h"

#include <functional>

namespace Platform {

// Whether the desktop shows light or dark colours, and when that changes.
// Main thread only.
class Appearance {
public:
    virtual ~Appearance() = default;

    virtual bool IsDark() const = 0;

    // Calls changed on the main thread each time the desktop switches
    // between light and dark; other theme changes are not reported. A second
    // call replaces the handler.
    virtual void Watch(std::function<void()> changed) = 0;

    // Stops reporting. Safe when Watch never ran.
    virtual void Stop() = 0;
};

inline Appearance& DesktopAppearance()
{
    return ServiceSlot<Appearance>::Get();
}

} // namespace Platform

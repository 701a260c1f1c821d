#pragma once

#include "platform/ServiceSlot.h"

#include <functional>

namespace Platform {

// The loss of the connection to the display server. The toolkit ends the
// process with exit code 1 once it sees the connection broken, without the
// program's quit steps; the handler runs just before, on the main thread.
// Main thread only.
class DisplayLoss {
public:
    virtual ~DisplayLoss() = default;

    // Calls the handler once, when the connection has broken. The handler
    // must not use the window system, which is gone by then. A second call
    // replaces the handler.
    virtual void Watch(std::function<void()> handler) = 0;

    // Stops watching. Safe when Watch never ran.
    virtual void Stop() = 0;
};

inline DisplayLoss& LostDisplay()
{
    return ServiceSlot<DisplayLoss>::Get();
}

} // namespace Platform

#pragma once

#include "platform/ServiceSlot.h"

#include <functional>

namespace Platform {

// The requests to end the program that come from outside it: the signals a
// terminal, the system or the session sends, and the end of the desktop
// session.
enum class QuitSignal {
    Interrupt,  // SIGINT, normally the user at a terminal
    Terminate,  // SIGTERM, the system or a script
    HangUp,     // SIGHUP, the controlling terminal or session went away
    SessionEnd, // the desktop session is ending
};

// Turns those requests into calls on the main thread. Main thread only.
class QuitSignals {
public:
    virtual ~QuitSignals() = default;

    // Starts delivering each request to the handler, on the main thread.
    // A second call replaces the handler.
    virtual void Watch(std::function<void(QuitSignal)> handler) = 0;

    // Stops delivering and gives the signals back their default handling.
    // Safe when Watch never ran.
    virtual void Stop() = 0;
};

inline QuitSignals& QuitRequests()
{
    return ServiceSlot<QuitSignals>::Get();
}

} // namespace Platform

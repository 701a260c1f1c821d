#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

#include <functional>
#include <memory>

namespace Platform {

// A watch over the user's session; deleting it ends the watch.
class SessionWatch {
public:
    virtual ~SessionWatch() = default;
};

// Notices that the machine is about to sleep or that the user's session is
// locked or no longer the active one. Main thread only.
class SessionNotices {
public:
    virtual ~SessionNotices() = default;

    // Calls the handler on the main thread at each such notice until the
    // watch is deleted. Null with an empty error where the system has no
    // such notices; null with a technical reason when the watch failed.
    virtual std::unique_ptr<SessionWatch> Watch(std::function<void()> handler, QString& error) = 0;
};

inline SessionNotices& Session()
{
    return ServiceSlot<SessionNotices>::Get();
}

} // namespace Platform

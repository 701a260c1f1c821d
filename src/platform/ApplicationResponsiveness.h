#pragma once

#include "platform/ServiceSlot.h"

#include <optional>

namespace Platform {

// Whether the desktop sees a program's windows answering. Main thread only.
class ApplicationResponsiveness {
public:
    virtual ~ApplicationResponsiveness() = default;

    // True when the windows of the process have not answered in time, false
    // when they answer; none when it cannot be told (no window that can be
    // asked, or no answer due yet). Each call also asks the windows again.
    virtual std::optional<bool> IsNotResponding(qint32 pid) = 0;
};

inline ApplicationResponsiveness& Responsiveness()
{
    return ServiceSlot<ApplicationResponsiveness>::Get();
}

} // namespace Platform

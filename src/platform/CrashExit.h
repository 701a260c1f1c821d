#pragma once

#include "platform/ServiceSlot.h"

namespace Platform {

// The end of a run that cannot go on: no quit steps, no clean-up of the
// program's own, only what keeps the system tidy.
class CrashExit {
public:
    virtual ~CrashExit() = default;

    // Ends every child process the program started and that still runs, so
    // none outlives it.
    virtual void StopChildTools() = 0;

    // Ends the process at once with the code. The simulated back end only
    // records it.
    virtual void ExitNow(int code) = 0;
};

inline CrashExit& Crash()
{
    return ServiceSlot<CrashExit>::Get();
}

} // namespace Platform

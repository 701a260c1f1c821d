#pragma once

#include "platform/ServiceSlot.h"

#include <memory>
#include <optional>

namespace Platform {

// A hold on one process instance, taken before its identity is checked: a
// signal sent through it reaches that instance or nothing, even when the
// process id has since been given to another process.
class ProcessTarget {
public:
    virtual ~ProcessTarget() = default;
    virtual qint32 PID() const = 0;
    // When the held process started, in seconds since 1970 as launch dates
    // give it; none when it could not be read or the process has ended. The
    // same for every call: the hold never moves to another process.
    virtual std::optional<double> StartTime() const = 0;
};

// Signals to other processes. Never to process 0 or 1, nor to the program
// itself. Main thread only.
class ProcessSignals {
public:
    virtual ~ProcessSignals() = default;

    // Takes hold of the process now known under the id; null when there is
    // none, or for an id that may never be signalled.
    virtual std::unique_ptr<ProcessTarget> Hold(qint32 pid) = 0;

    // Sends the signal; false when the system refused it or the process has
    // ended.
    virtual bool Send(const ProcessTarget& target, int signal) = 0;
};

inline ProcessSignals& Signals()
{
    return ServiceSlot<ProcessSignals>::Get();
}

} // namespace Platform

#pragma once

#include "platform/ProcessSignals.h"

namespace Platform::Linux {

// Signals through a process file descriptor, which stays bound to the one
// process it was opened for; plain kill() only where the kernel has none.
class PidfdProcessSignals final : public ProcessSignals {
public:
    std::unique_ptr<ProcessTarget> Hold(qint32 pid) override;
    bool Send(const ProcessTarget& target, int signal) override;
};

} // namespace Platform::Linux

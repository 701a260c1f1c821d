#pragma once

#include "platform/CrashExit.h"

#include <sys/types.h>

#include <vector>

namespace Platform::Linux {

// Finds the program's children in /proc, asks them to end, ends those that
// stay, and leaves with _exit. Works without allocating through Qt, as the
// heap may be what failed.
class ProcCrashExit final : public CrashExit {
public:
    void StopChildTools() override;
    void ExitNow(int code) override;

    // The processes whose parent is the given one.
    static std::vector<pid_t> ChildrenOf(pid_t parent);

    // How long children get to end after SIGTERM before SIGKILL.
    static constexpr int kGraceMs = 300;
};

} // namespace Platform::Linux

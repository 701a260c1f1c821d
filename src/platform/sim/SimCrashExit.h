#pragma once

#include "platform/CrashExit.h"

#include <QList>

namespace Platform::Sim {

// Records the steps of a crash exit in the order they came; the process goes
// on.
class SimCrashExit final : public CrashExit {
public:
    void StopChildTools() override { mSteps.append(-1); }
    void ExitNow(int code) override { mSteps.append(code); }

    // -1 for a stop of the child tools, else an exit code.
    QList<int> Steps() const { return mSteps; }
    void Clear() { mSteps.clear(); }

private:
    QList<int> mSteps;
};

} // namespace Platform::Sim

#pragma once

#include "programwindows/applications/ApplicationsRequestTimers.h"

namespace ApplicationsRequestTimersTesting {
// Whether a call of that kind waits for its timer.
bool IsPending(const ApplicationsRequestTimers& timers, const QString& kind);
// The delay the pending call was given; -1 when none is pending.
int PendingDelay(const ApplicationsRequestTimers& timers, const QString& kind);
} // namespace ApplicationsRequestTimersTesting

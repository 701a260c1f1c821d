/*
 * Reads the timers' private state through friendship, without changing it.
 */
#include "programwindows/applications/ApplicationsRequestTimersTesting.h"

#include <QTimer>

namespace ApplicationsRequestTimersTesting {

bool IsPending(const ApplicationsRequestTimers& timers, const QString& kind)
{
    const auto found = timers.mRequests.constFind(kind);
    // CancelAll leaves entries behind, so finding one is not enough.
    return found != timers.mRequests.constEnd() && found->Timer->isActive() && found->Call;
}

int PendingDelay(const ApplicationsRequestTimers& timers, const QString& kind)
{
    // The full interval, not the time left.
    return IsPending(timers, kind) ? timers.mRequests.value(kind).Timer->interval() : -1;
}

} // namespace ApplicationsRequestTimersTesting

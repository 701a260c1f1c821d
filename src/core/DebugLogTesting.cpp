/*
 * Clears the list and deletes the timer under one hold of the log's mutex.
 */
#include "core/DebugLogTesting.h"

#include "core/DebugLogState.h"
#include "core/TimerUpdateDebugLog.h"

namespace DebugLogTesting {

void Reset()
{
    using namespace DebugLogDetail;
    QMutexLocker lock(&gLogMutex);
    gDebugLog.clear();
    delete gTimer.data();
    gTimer = nullptr;
}

} // namespace DebugLogTesting

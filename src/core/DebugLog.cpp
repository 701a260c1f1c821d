#include "core/DebugLog.h"

#include "core/DebugLogState.h"
#include "core/TimerUpdateDebugLog.h"
#include "platform/SystemLog.h"

#include <atomic>

namespace DebugLogDetail {

QMutex gLogMutex;
QStringList gDebugLog;
QPointer<TimerUpdateDebugLog> gTimer;

} // namespace DebugLogDetail

using namespace DebugLogDetail;

namespace {

std::atomic<CoreBasicUI::DebugLogViewer> gViewer{nullptr};

} // namespace

namespace CoreBasicUI {

void LogDebugLine(const QString& message)
{
    QMutexLocker lock(&gLogMutex);
    // The cut happens before the insert, so the list peaks at keep + 1.
    if (gDebugLog.size() > GlobalMethods::kDebugLogKeep) {
        gDebugLog.resize(GlobalMethods::kDebugLogKeep);
    }
    if (Platform::ServiceSlot<Platform::SystemLog>::IsInstalled()) {
        Platform::Log().Write(message);
    }
    gDebugLog.prepend(message);
    // Queued under the same lock as the insert, so a window filled from the
    // list in between never gets the line a second time.
    if (gTimer) {
        gTimer->Queue(message);
    }
}

QStringList DebugLogForNewWindow()
{
    QMutexLocker lock(&gLogMutex);
    if (gTimer) {
        gTimer->DropPending();
    }
    return gDebugLog;
}

void SetDebugLogViewer(DebugLogViewer viewer)
{
    gViewer.store(viewer);
}

DebugLogViewer InstalledDebugLogViewer()
{
    return gViewer.load();
}

TimerUpdateDebugLog* tmrUpdateDebugLog()
{
    QMutexLocker lock(&gLogMutex);
    return gTimer.data();
}

void CreateDebugLogTimer()
{
    QMutexLocker lock(&gLogMutex);
    if (!gTimer) {
        gTimer = new TimerUpdateDebugLog();
    }
}

} // namespace CoreBasicUI

namespace GlobalMethods {

QStringList DebugLog()
{
    QMutexLocker lock(&gLogMutex);
    return gDebugLog;
}

void ClearDebugLog()
{
    QMutexLocker lock(&gLogMutex);
    gDebugLog.clear();
}

} // namespace GlobalMethods

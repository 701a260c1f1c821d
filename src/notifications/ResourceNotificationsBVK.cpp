#include "notifications/ResourceNotificationsBVK.h"

namespace {

bool gInitialized = false;
bool gClosing = false;
QString gLastError;
bool gMonitorBackground = false;
int gObserveCount = 0;
int gLastObservedRows = 0;

} // namespace

namespace ResourceNotificationsBVK {

void Initialize()
{
    if (gInitialized) {
        return;
    }
    gInitialized = true;
    gClosing = false;
}

bool IsInitialized()
{
    return gInitialized;
}

void ReconcileAfterPreferencesReload()
{
    if (!gInitialized || gClosing) {
        return;
    }
}

void Shutdown()
{
    gClosing = gInitialized;
}

QString LastError()
{
    return gLastError;
}

bool MonitorBackgroundProcesses()
{
    return gInitialized && !gClosing && gMonitorBackground;
}

void Observe(const QList<std::shared_ptr<ProcessEntry>>& rows)
{
    ++gObserveCount;
    gLastObservedRows = static_cast<int>(rows.size());
}

} // namespace ResourceNotificationsBVK

namespace ResourceNotificationsBVKTesting {

void Reset()
{
    gInitialized = false;
    gClosing = false;
    gLastError.clear();
    gMonitorBackground = false;
    gObserveCount = 0;
    gLastObservedRows = 0;
}

void SetMonitorBackgroundProcesses(bool monitor)
{
    gMonitorBackground = monitor;
}

int ObserveCount()
{
    return gObserveCount;
}

int LastObservedRows()
{
    return gLastObservedRows;
}

} // namespace ResourceNotificationsBVKTesting

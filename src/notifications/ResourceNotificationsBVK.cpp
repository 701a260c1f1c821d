#include "notifications/ResourceNotificationsBVK.h"

namespace {

bool gInitialized = false;
bool gClosing = false;
QString gLastError;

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

} // namespace ResourceNotificationsBVK

namespace ResourceNotificationsBVKTesting {

void Reset()
{
    gInitialized = false;
    gClosing = false;
    gLastError.clear();
}

} // namespace ResourceNotificationsBVKTesting

#include "shortcut/MenuShortcutController.h"

namespace {

bool gInitialized = false;
bool gLoaded = false;
bool gClosing = false;
QString gLastError;

} // namespace

namespace MenuShortcutController {

void Initialize()
{
    gClosing = false;
    gInitialized = true;
}

void Load()
{
    if (gInitialized) {
        ReconcileAfterPreferencesReload();
        return;
    }
    gLoaded = true;
    gLastError.clear();
}

void Save()
{
    if (!gLoaded) {
        return;
    }
}

void ReconcileAfterPreferencesReload()
{
}

void Shutdown()
{
    gClosing = true;
    gInitialized = false;
}

bool IsInitialized()
{
    return gInitialized && !gClosing;
}

QString LastError()
{
    return gLastError;
}

} // namespace MenuShortcutController

namespace MenuShortcutControllerTesting {

void Reset()
{
    gInitialized = false;
    gLoaded = false;
    gClosing = false;
    gLastError.clear();
}

} // namespace MenuShortcutControllerTesting

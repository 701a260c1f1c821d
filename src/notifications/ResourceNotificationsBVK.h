#pragma once

#include <QString>

// Alerts for processes that hold too much memory or CPU. Until resource
// notifications arrive, only the module's life cycle is kept. Main thread
// only.
namespace ResourceNotificationsBVK {

// Does its work on the first call only.
void Initialize();
bool IsInitialized();

// Applies the settings from the preferences again once initialised.
void ReconcileAfterPreferencesReload();

// Stops the module; safe when it was never initialised.
void Shutdown();

QString LastError();

} // namespace ResourceNotificationsBVK

namespace ResourceNotificationsBVKTesting {
void Reset();
} // namespace ResourceNotificationsBVKTesting

#pragma once

#include <QString>

// The system-wide shortcut that opens the status menu. Until it arrives no
// shortcut is stored or registered; only the life cycle is kept. Main thread
// only.
namespace MenuShortcutController {

void Initialize();
// Reads the stored shortcut; reconciles instead once initialised.
void Load();
void Save();
void ReconcileAfterPreferencesReload();
// Closes the registration; safe when never initialised.
void Shutdown();

bool IsInitialized();
QString LastError();

} // namespace MenuShortcutController

namespace MenuShortcutControllerTesting {
void Reset();
} // namespace MenuShortcutControllerTesting

#pragma once

#include <QString>

// Keeps the program's own login item and the preference "StartOnLogin" in
// step. Every failure comes back as a result and one sentence, never as an
// exception. Main thread only.
namespace LoginItemController {

// Status values of this module beside the system's own (0 to 3).
inline constexpr qint64 kStatusReadNow = -2; // accepted by StatusText only
inline constexpr qint64 kStatusUnknown = -1;

// Copies the system's registration into "StartOnLogin" when it can be read.
void Initialize();

// After start-up has completed: pushes "StartOnLogin" to the system.
void ReconcileAfterPreferencesReload();

// Makes the registration match the wanted state. False with the sentence in
// LastError on failure; changes no preference.
bool SetEnabled(bool enabled);

// The system's registration, asked afresh; kStatusUnknown when it cannot be
// read.
qint64 ReadStatus();

// The sentence for a status; kStatusReadNow reads it first.
QString StatusText(qint64 status);

// Shows the desktop's login-item settings, or a message that says where they
// are.
void OpenSystemSettings();

// The sentence of the last failed SetEnabled; empty after a success.
QString LastError();

} // namespace LoginItemController

#pragma once

#include "core/Startup.h"
#include "core/StartupOptions.h"

// The start-up sequence that the application object's opening event runs,
// step by step, and the one-instance claim that the last step of a quit gives
// up. Main thread only.
namespace Startup {

// ---- The sequence -------------------------------------------------------------

// Early services: the options, the one-instance claim, the debug flag, the
// debug-log timer, the crash reserve. False ends start-up without a message
// (another copy already runs).
bool LoadEssentials(const StartupOptions& options);

// The preference store, the launch checks (free space, executable, home
// folder), the update and web-notice machinery and the crash logs. False
// ends start-up; the failed check has shown its message.
bool StandardInitialize();

// Creates the update checker when the options allow update checks.
void StandardInitialize_ConfigureSU();

// Builds the main menu once the tray icon is up (no window shows it before
// then) and shapes its Help menu by the options: the product's name, no Help
// or Check for Updates item where they are off, the maker's other
// applications.
void PrepareMainMenu();

// Late start-up: the web timer, the silent update check, the rating prompt,
// web notices, start-up marked complete, the preferences-loaded broadcast and
// the crash prompt after a crashed run.
void Finalize();

// Claims the user's one running copy; false when another copy runs, which
// has then been asked to reopen. A claim that cannot be arranged is logged
// and start-up goes on.
bool SingleInstanceRegisterMutex();
// Gives the claim up; safe when it was never made.
void SingleInstanceCloseMutex();

} // namespace Startup

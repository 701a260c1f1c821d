#pragma once

#include "app/StartupOptionsBVK.h"

#include <QtGlobal>

#include <optional>

class TimerCheckWebGlobal;

// The shared library's share of start-up, run by the application object's
// opening event, and the values that tell the rest of the program how far
// start-up has come. Each value is written once per run, in the order of the
// steps; every other module only reads them. Main thread only.
namespace Startup {

// The least free space on the boot volume with which the program starts.
inline constexpr qint64 kMinimumFreeBytes = 100000000;

// ---- State ------------------------------------------------------------------

// Start-up has completed; set just before the preferences-loaded broadcast
// and never cleared. Window openers and late services ignore requests until
// then.
bool ApplicationStartupHandled();
void SetApplicationStartupHandled(bool handled);

// "ShowDebugMenu" as it stood at launch; a change takes effect next launch.
bool CachedDebugMode();
void SetCachedDebugMode(bool enabled);

// The options record handed to the start-up sequencer; none before it runs.
std::optional<StartupOptionsBVK> xStartupOptions();
void SetStartupOptions(const StartupOptionsBVK& options);

// The 12-hour web timer; null until late start-up creates it. It lives for
// the rest of the run.
TimerCheckWebGlobal* xTimerCheckGlobalWeb();
void SetTimerCheckGlobalWeb(TimerCheckWebGlobal* timer);

// ---- The sequence -------------------------------------------------------------

// Early services: the options, the one-instance claim, the debug flag, the
// random generator, the debug-log timer, the crash reserve. False ends
// start-up without a message (another copy already runs).
bool LoadEssentials(const StartupOptionsBVK& options);

// The preference store, the launch checks (free space, executable, home
// folder), the Help menu, the update and web-notice machinery and the crash
// logs. False ends start-up; the failed check has shown its message.
bool StandardInitialize();

// Creates the update checker, or removes Help > Check for Updates when the
// options allow no update checks.
void StandardInitialize_ConfigureSU();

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

namespace StartupTesting {
// Back to the values at launch; a web timer is deleted.
void Reset();
} // namespace StartupTesting

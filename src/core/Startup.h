#pragma once

#include "app/StartupOptionsBVK.h"

#include <optional>

class TimerCheckWebGlobal;

// How far start-up has come. The start-up sequencer writes each value once
// per run; every other module only reads them. Main thread only.
namespace Startup {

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

} // namespace Startup

namespace StartupTesting {
// Back to the values at launch (the timer, if any, is not deleted).
void Reset();
} // namespace StartupTesting

#pragma once

#include "core/StartupOptions.h"

#include <QtGlobal>

#include <optional>

class QTimer;

// The values that tell the rest of the program how far start-up has come.
// The start-up sequence (app/StartupSequence.h) writes each once per run, in
// the order of its steps; every other module only reads them. Main thread
// only.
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
std::optional<StartupOptions> xStartupOptions();
void SetStartupOptions(const StartupOptions& options);

// The 12-hour web timer (a WebCheckTimer); null until late start-up
// creates it. It lives for the rest of the run.
QTimer* xTimerCheckGlobalWeb();
void SetTimerCheckGlobalWeb(QTimer* timer);

} // namespace Startup

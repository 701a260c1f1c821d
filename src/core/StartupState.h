/*
 * Shares the variables behind Startup's accessors with StartupTesting, which resets them directly.
 */
#pragma once

#include "core/StartupOptions.h"

#include <optional>

class QTimer;

namespace Startup::Detail {

extern bool gApplicationStartupHandled;
extern bool gCachedDebugMode;
extern std::optional<StartupOptions> gStartupOptions;
extern QTimer* gTimerCheckGlobalWeb;

} // namespace Startup::Detail

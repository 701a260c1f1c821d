#pragma once

#include "core/StartupOptionsBVK.h"

#include <optional>

class QTimer;

namespace Startup::Detail {

extern bool gApplicationStartupHandled;
extern bool gCachedDebugMode;
extern std::optional<StartupOptionsBVK> gStartupOptions;
extern QTimer* gTimerCheckGlobalWeb;

} // namespace Startup::Detail

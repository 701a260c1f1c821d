/*
 * Calls EnsurePreferenceDefaults on every query, then returns the debug mode that Startup holds.
 */
#include "core/DebugMenuSetting.h"

#include "core/CorePreferences.h"
#include "core/Startup.h"

namespace DebugMenuSetting {

bool DebuggingEnabled()
{
    CorePreferences::EnsurePreferenceDefaults();
    return Startup::CachedDebugMode();
}

} // namespace DebugMenuSetting

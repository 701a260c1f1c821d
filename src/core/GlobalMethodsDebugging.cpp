/*
 * Runs EnsurePreferenceDefaults first, then returns Startup's cached debug mode without keeping a
 * copy.
 */
#include "core/GlobalMethodsDebugging.h"

#include "core/CorePreferences.h"
#include "core/Startup.h"

namespace GlobalMethods {

bool DebuggingEnabled()
{
    CorePreferences::EnsurePreferenceDefaults();
    return Startup::CachedDebugMode();
}

} // namespace GlobalMethods

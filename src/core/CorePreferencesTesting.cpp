/*
 * Empties the stored defaults and lowers the initialised flag together, taking no lock.
 */
#include "core/CorePreferencesTesting.h"

#include "core/CorePreferencesState.h"

namespace CorePreferencesTesting {

void Reset()
{
    CorePreferences::Detail::gDefaults.reset();
    CorePreferences::Detail::gHasInitialized = false;
}

} // namespace CorePreferencesTesting

#include "core/CorePreferencesTesting.h"

#include "core/CorePreferencesState.h"

namespace CorePreferencesTesting {

void Reset()
{
    CorePreferences::Detail::gDefaults.reset();
    CorePreferences::Detail::gHasInitialized = false;
}

std::optional<QVariantMap> Defaults()
{
    return CorePreferences::Detail::gDefaults;
}

} // namespace CorePreferencesTesting

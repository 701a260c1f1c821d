#include "app/LocalPreferences.h"

#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "shortcut/MenuBarIconController.h"
#include "shortcut/MenuShortcutController.h"

namespace LocalPreferences {

void SetupLocalDefaults()
{
    for (const PreferenceKeys::Key* key : PreferenceKeys::ProgramDefaults()) {
        CorePreferences::SetPrefsDefaultValue(*key, key->Default);
    }
}

void LoadLocalPreferences()
{
    ApplicationCatalog::Load();
    MenuShortcutController::Load();
    MenuBarIconController::Load();
}

void SaveLocalPreferences()
{
    ApplicationCatalog::Save();
    MenuShortcutController::Save();
}

} // namespace LocalPreferences

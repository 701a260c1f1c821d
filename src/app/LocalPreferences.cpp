/*
 * Ties the preference store to the modules that keep records of their own: it registers each
 * default, then passes load and save on to those modules in turn.
 */
#include "app/LocalPreferences.h"

#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "shortcut/MenuShortcutController.h"
#include "trayicon/TrayIconController.h"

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
    TrayIconController::Load();
}

void SaveLocalPreferences()
{
    // The tray icon takes part in the load alone; nothing of it is written here.
    ApplicationCatalog::Save();
    MenuShortcutController::Save();
}

} // namespace LocalPreferences

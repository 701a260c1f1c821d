#include "app/LocalPreferences.h"

#include "core/CorePreferences.h"

namespace LocalPreferences {

void SetupLocalDefaults()
{
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ShowWelcomeAtLaunch"), true);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ResourceNotificationsCPU"), false);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ResourceNotificationsMemory"), false);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ResourceNotificationsBackground"), false);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("StartOnLogin"), false);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ShowRunningApps"), true);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ShowAppIcons"), true);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("FolderMenuFoldersFirst"), true);
}

void LoadLocalPreferences()
{
    // Will call ApplicationCatalog::Load, MenuShortcutController::Load and MenuBarIconController::Load.
}

void SaveLocalPreferences()
{
    // Will call ApplicationCatalog::Save and MenuShortcutController::Save.
}

} // namespace LocalPreferences

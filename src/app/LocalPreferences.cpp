#include "app/LocalPreferences.h"

#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "shortcut/MenuBarIconController.h"
#include "shortcut/MenuShortcutController.h"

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

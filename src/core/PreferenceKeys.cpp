/*
 * Builds the keys whose names depend on a run-time value, and lists the registered defaults in two
 * ordered groups.
 */
#include "core/PreferenceKeys.h"

namespace PreferenceKeys {

// A layout named "Main" is stored under "TableColumnsV1:Main".
DictionaryKey TableColumns(const QString& layoutName)
{
    return DictionaryKey(QStringLiteral("TableColumnsV1:") + layoutName);
}

// The window key becomes the whole name, without a prefix, so it must differ from the other
// preference names.
DictionaryKey WindowRecord(const QString& windowKey)
{
    return DictionaryKey(windowKey);
}

std::span<const Key* const> SharedDefaults()
{
    // Static because the returned span only refers to the array and does not own it.
    static const Key* const keys[] = {&CheckUpdatesAtStartup, &ShowDebugMenu,        &EnableLiveSearch, &ProxyPort,
                                      &FirstUseDate,          &SoftwareUpdateLastMsg};
    return keys;
}

std::span<const Key* const> ProgramDefaults()
{
    static const Key* const keys[] = {&ShowWelcomeAtLaunch,
                                      &ResourceNotificationsCPU,
                                      &ResourceNotificationsMemory,
                                      &ResourceNotificationsBackground,
                                      &StartOnLogin,
                                      &ShowRunningApps,
                                      &ShowAppIcons,
                                      &FolderMenuFoldersFirst};
    return keys;
}

} // namespace PreferenceKeys

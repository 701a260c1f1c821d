#pragma once

#include <QString>
#include <QVariant>

#include <span>

// Every preference key of the program's own domain that is read or written
// by name, with the kind of value it holds and its registered default, so
// the spelling, the kind and the default live in one place.
namespace PreferenceKeys {

enum class Kind { Boolean, Number, Text, Date, Data, Dictionary };

struct Key {
    QString Name;
    Kind Type;
    // Invalid when no default is registered for the key.
    QVariant Default;
};

// The defaults the shared store registers, then the program's own, in the
// order they are registered.
inline const Key CheckUpdatesAtStartup{QStringLiteral("CheckUpdatesAtStartup"), Kind::Boolean, true};
inline const Key ShowDebugMenu{QStringLiteral("ShowDebugMenu"), Kind::Boolean, false};
inline const Key EnableLiveSearch{QStringLiteral("EnableLiveSearch"), Kind::Boolean, true};
inline const Key ProxyPort{QStringLiteral("ProxyPort"), Kind::Number, qint64(80)};
// Registered with the moment of the first load as its default.
inline const Key FirstUseDate{QStringLiteral("FirstUseDate"), Kind::Date, QVariant()};
inline const Key SoftwareUpdateLastMsg{QStringLiteral("SoftwareUpdateLastMsg"), Kind::Text,
                                       QStringLiteral("Not checked.")};

inline const Key ShowWelcomeAtLaunch{QStringLiteral("ShowWelcomeAtLaunch"), Kind::Boolean, true};
inline const Key ResourceNotificationsCPU{QStringLiteral("ResourceNotificationsCPU"), Kind::Boolean, false};
inline const Key ResourceNotificationsMemory{QStringLiteral("ResourceNotificationsMemory"), Kind::Boolean, false};
inline const Key ResourceNotificationsBackground{QStringLiteral("ResourceNotificationsBackground"), Kind::Boolean,
                                                 false};
inline const Key StartOnLogin{QStringLiteral("StartOnLogin"), Kind::Boolean, false};
inline const Key ShowRunningApps{QStringLiteral("ShowRunningApps"), Kind::Boolean, true};
inline const Key ShowAppIcons{QStringLiteral("ShowAppIcons"), Kind::Boolean, true};
inline const Key FolderMenuFoldersFirst{QStringLiteral("FolderMenuFoldersFirst"), Kind::Boolean, true};

// Keys without a registered default.
inline const Key WebNoticesCheckDisabled{QStringLiteral("WebNoticesCheckDisabled"), Kind::Boolean, QVariant()};
inline const Key GlobalCrashedLastRun{QStringLiteral("Global_CrashedLastRun"), Kind::Boolean, QVariant()};
inline const Key LastCrashReport{QStringLiteral("LastCrashReport"), Kind::Text, QVariant()};
inline const Key LastVersion{QStringLiteral("LastVersion"), Kind::Text, QVariant()};
inline const Key LastSKU{QStringLiteral("LastSKU"), Kind::Text, QVariant()};
inline const Key NSApplicationShowExceptions{QStringLiteral("NSApplicationShowExceptions"), Kind::Boolean, QVariant()};
inline const Key AppStoreRateLastAsk{QStringLiteral("AppStoreRateLastAsk"), Kind::Date, QVariant()};
inline const Key AppStoreRateDontAskAgain{QStringLiteral("AppStoreRateDontAskAgain"), Kind::Boolean, QVariant()};
inline const Key HasRated{QStringLiteral("HasRated"), Kind::Boolean, QVariant()};
inline const Key GlobalHomeBookmark{QStringLiteral("GlobalHomeBookmark"), Kind::Data, QVariant()};
// Records the saved menu, the shortcut and the icon controller keep whole.
inline const Key ApplicationMenuSchemaVersion{QStringLiteral("ApplicationMenuSchemaVersion"), Kind::Number, QVariant()};
inline const Key ApplicationMenuConfigurationV2{QStringLiteral("ApplicationMenuConfigurationV2"), Kind::Dictionary,
                                                QVariant()};
inline const Key MenuShortcut{QStringLiteral("MenuShortcut"), Kind::Dictionary, QVariant()};
inline const Key MenuBarIcon{QStringLiteral("MenuBarIcon"), Kind::Dictionary, QVariant()};
// Read from the desktop-wide domain.
inline const Key AppleKeyboardUIMode{QStringLiteral("AppleKeyboardUIMode"), Kind::Number, QVariant()};

// The registration order of the two groups of defaults.
std::span<const Key* const> SharedDefaults();
std::span<const Key* const> ProgramDefaults();

} // namespace PreferenceKeys

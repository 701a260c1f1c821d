#pragma once

#include <QString>
#include <QVariant>

#include <span>

// Every preference key of the program, with the kind of value it holds, its
// registered default and its domain, so the spelling, the kind and the
// default live in one place. The store's getters and setters take these
// typed keys only: a misspelt key or a key of another kind does not compile.
// A new key is one line below; one with a default is also added to its group
// in PreferenceKeys.cpp.
namespace PreferenceKeys {

enum class Kind { Boolean, Number, Text, Date, Data, Dictionary };

// What every key has, whatever its kind; the groups of defaults hold these.
struct Key {
    QString Name;
    Kind Type;
    // Invalid when no default is registered for the key.
    QVariant Default;
    // Empty for the program's own domain.
    QString Domain;
};

template <Kind K>
struct TypedKey : Key {
    explicit TypedKey(QString name, QVariant defaultValue = QVariant(), QString domain = QString())
        : Key{std::move(name), K, std::move(defaultValue), std::move(domain)}
    {
    }
};

using BooleanKey = TypedKey<Kind::Boolean>;
using NumberKey = TypedKey<Kind::Number>;
using TextKey = TypedKey<Kind::Text>;
using DateKey = TypedKey<Kind::Date>;
using DataKey = TypedKey<Kind::Data>;
using DictionaryKey = TypedKey<Kind::Dictionary>;

// The defaults the shared store registers, then the program's own, in the
// order they are registered.
inline const BooleanKey CheckUpdatesAtStartup{QStringLiteral("CheckUpdatesAtStartup"), true};
inline const BooleanKey ShowDebugMenu{QStringLiteral("ShowDebugMenu"), false};
inline const BooleanKey EnableLiveSearch{QStringLiteral("EnableLiveSearch"), true};
inline const NumberKey ProxyPort{QStringLiteral("ProxyPort"), qint64(80)};
// Registered with the moment of the first load as its default.
inline const DateKey FirstUseDate{QStringLiteral("FirstUseDate")};
inline const TextKey SoftwareUpdateLastMsg{QStringLiteral("SoftwareUpdateLastMsg"), QStringLiteral("Not checked.")};

inline const BooleanKey ShowWelcomeAtLaunch{QStringLiteral("ShowWelcomeAtLaunch"), true};
inline const BooleanKey ResourceNotificationsCPU{QStringLiteral("ResourceNotificationsCPU"), false};
inline const BooleanKey ResourceNotificationsMemory{QStringLiteral("ResourceNotificationsMemory"), false};
inline const BooleanKey ResourceNotificationsBackground{QStringLiteral("ResourceNotificationsBackground"), false};
inline const BooleanKey StartOnLogin{QStringLiteral("StartOnLogin"), false};
inline const BooleanKey ShowRunningApps{QStringLiteral("ShowRunningApps"), true};
inline const BooleanKey ShowAppIcons{QStringLiteral("ShowAppIcons"), true};
inline const BooleanKey FolderMenuFoldersFirst{QStringLiteral("FolderMenuFoldersFirst"), true};

// Keys without a registered default.
inline const BooleanKey WebNoticesCheckDisabled{QStringLiteral("WebNoticesCheckDisabled")};
inline const BooleanKey GlobalCrashedLastRun{QStringLiteral("Global_CrashedLastRun")};
// A file reference, kept as its XML form.
inline const DataKey LastCrashReport{QStringLiteral("LastCrashReport")};
// The receipt of the last native crash log imported: 64 upper-case hex digits.
inline const TextKey LastNativeCrashImportToken{QStringLiteral("BugReporter.LastNativeCrashImportToken")};
inline const TextKey LastVersion{QStringLiteral("LastVersion")};
inline const TextKey LastSKU{QStringLiteral("LastSKU")};
inline const DateKey SoftwareUpdateLastCheck{QStringLiteral("SoftwareUpdateLastCheck")};
inline const TextKey SoftwareUpdateIgnoreVersion{QStringLiteral("SoftwareUpdateIgnoreVersion")};
inline const DateKey AppStoreRateLastAsk{QStringLiteral("AppStoreRateLastAsk")};
inline const BooleanKey AppStoreRateDontAskAgain{QStringLiteral("AppStoreRateDontAskAgain")};
inline const BooleanKey HasRated{QStringLiteral("HasRated")};
// Web-notice identifiers in decimal, joined by ",".
inline const TextKey WebNoticesIgnored{QStringLiteral("WebNoticesIgnored")};
inline const TextKey WebNoticesAcknowledged{QStringLiteral("WebNoticesAcknowledged")};
// The Debug pane's switches; the HTTP client reads the proxy.
inline const BooleanKey BypassHeaven{QStringLiteral("BypassHeaven")};
inline const BooleanKey ProxyEnabled{QStringLiteral("ProxyEnabled")};
inline const TextKey ProxyAddress{QStringLiteral("ProxyAddress")};
// ProxyPort as the Debug pane writes it: the text typed, read back as a
// number through ProxyPort.
inline const TextKey ProxyPortText{QStringLiteral("ProxyPort")};
inline const DataKey GlobalHomeBookmark{QStringLiteral("GlobalHomeBookmark")};
// Records the saved menu, the shortcut and the icon controller keep whole.
inline const NumberKey ApplicationMenuSchemaVersion{QStringLiteral("ApplicationMenuSchemaVersion")};
inline const DictionaryKey ApplicationMenuConfigurationV2{QStringLiteral("ApplicationMenuConfigurationV2")};
inline const DictionaryKey MenuShortcut{QStringLiteral("MenuShortcut")};
inline const DictionaryKey MenuBarIcon{QStringLiteral("MenuBarIcon")};
// The column and direction the Processes window sorts by.
inline const DictionaryKey ProcessesSort{QStringLiteral("ProcessesSort")};
// Read from the desktop-wide domain.
inline const NumberKey FullKeyboardAccessMode{QStringLiteral("AppleKeyboardUIMode"), QVariant(),
                                              QStringLiteral("NSGlobalDomain")};

// The column layout of the table saved under the layout name.
DictionaryKey TableColumns(const QString& layoutName);
// The frame, toolbar and last pane of the window saved under its key.
DictionaryKey WindowRecord(const QString& windowKey);

// The registration order of the two groups of defaults.
std::span<const Key* const> SharedDefaults();
std::span<const Key* const> ProgramDefaults();

} // namespace PreferenceKeys

#pragma once

#include "core/PreferenceKeys.h"

#include "core/CorePreferencesDomain.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

// The program's one preference store: typed getters and setters over the
// program's preference domain, registered defaults that every getter falls
// back to, and the load and save steps of start-up and quit. Main thread only.
//
// Before Load the getters answer from registered defaults only (there are none
// yet); after it, the stored value, then the registered default, then the
// empty value of the kind. Every setter writes through and synchronises at
// once; given nothing (an empty text, a null date, empty bytes, no dictionary)
// it removes the key. An empty domain is the program's own.
namespace CorePreferences {

// The date on which the program first ran.
inline const QString kFirstUseDateKey = PreferenceKeys::FirstUseDate.Name;

// The program's own defaults and records, which hang off Load and Save. The
// application installs them when it is made; an empty one is skipped.
struct LocalPreferenceHooks {
    std::function<void()> SetupLocalDefaults;   // Load, before synchronising
    std::function<void()> LoadLocalPreferences; // Load, once the store is marked loaded
    std::function<void()> SaveLocalPreferences; // Save, before synchronising
};
void InstallLocalPreferenceHooks(LocalPreferenceHooks hooks);

// True once Load has registered the defaults and synchronised.
bool HasInitialized();

// The registered defaults; none before Load (or EnsurePreferenceDefaults).
std::optional<QVariantMap> dPreferenceDefaults();
// Makes an empty defaults dictionary when there is none yet.
void EnsurePreferenceDefaults();

// Loads the store once per run: defaults, synchronisation, the program's own
// records, the first-use date. A second call does nothing.
void Load();
// Writes the keys of quit and the program's own records, then synchronises.
void Save();
// Synchronises the program's domain; a failure is only logged.
void Synchronize();

void SetPrefsDefaultValue(const QString& key, const QVariant& value);
QVariant GetDefault(const QString& key, const QVariant& fallback);
void SetupGlobalDefaults();

QString GetPrefsStrValue(const QString& key);
// readBeforeLoad reads the stored value even before Load.
bool GetPrefsBoolValue(const QString& key, const QString& domain = QString(), bool readBeforeLoad = false);
// A stored number, or a text that reads as one.
double GetPrefsNumberValue(const QString& key, const QString& domain = QString());
// Before Load the fallback itself. After it: a stored number counts seconds
// since 1904-01-01 in local time; a text is read as a timestamp, and a null
// date comes back when it cannot be read.
QDateTime GetPrefsDateValue(const QString& key, const QDateTime& fallback = QDateTime(),
                            const QString& domain = QString());
QByteArray GetPrefsBinaryValue(const QString& key);
// No value when nothing, or no dictionary, is stored and no dictionary is the
// default.
std::optional<QVariantMap> GetPrefsDictionaryValue(const QString& key);

void SetPrefsValue(const QString& key, const QString& text);
// remove deletes the key (the value is then ignored).
void SetPrefsValue(const QString& key, bool value, bool remove, const QString& domain = QString());
// Stored as its timestamp text (whole seconds, with its offset).
void SetPrefsValue(const QString& key, const QDateTime& date);
void SetPrefsBinaryValue(const QString& key, const QByteArray& bytes);
void SetPrefsDictionaryValue(const QString& key, const std::optional<QVariantMap>& dictionary);

// The dictionary as XML property-list text.
QString FwDictToNativeStr(const QVariantMap& dictionary);

} // namespace CorePreferences

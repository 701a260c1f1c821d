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
// Empty when the store is on disk; otherwise the sentence for the user, and
// the changes stay in memory for the next try.
QString Save();
// Synchronises the program's domain; false when it could not be written. A
// failure is logged.
bool Synchronize();

// Getters and setters take the key's typed entry (core/PreferenceKeys.h) and
// work in the key's own domain.
void SetPrefsDefaultValue(const PreferenceKeys::Key& key, const QVariant& value);
QVariant GetDefault(const PreferenceKeys::Key& key, const QVariant& fallback);
void SetupGlobalDefaults();

QString GetPrefsStrValue(const PreferenceKeys::TextKey& key);
// readBeforeLoad reads the stored value even before Load.
bool GetPrefsBoolValue(const PreferenceKeys::BooleanKey& key, bool readBeforeLoad = false);
// A stored number, or a text that reads as one.
double GetPrefsNumberValue(const PreferenceKeys::NumberKey& key);
// Before Load the fallback itself. After it: a stored number counts seconds
// since 1904-01-01 in local time; a text is read as a timestamp, and a null
// date comes back when it cannot be read.
QDateTime GetPrefsDateValue(const PreferenceKeys::DateKey& key, const QDateTime& fallback = QDateTime());
QByteArray GetPrefsBinaryValue(const PreferenceKeys::DataKey& key);
// No value when nothing, or no dictionary, is stored and no dictionary is the
// default.
std::optional<QVariantMap> GetPrefsDictionaryValue(const PreferenceKeys::DictionaryKey& key);

void SetPrefsValue(const PreferenceKeys::TextKey& key, const QString& text);
void SetPrefsValue(const PreferenceKeys::BooleanKey& key, bool value);
// Stored as its timestamp text (whole seconds, with its offset).
void SetPrefsValue(const PreferenceKeys::DateKey& key, const QDateTime& date);
void SetPrefsBinaryValue(const PreferenceKeys::DataKey& key, const QByteArray& bytes);
void SetPrefsDictionaryValue(const PreferenceKeys::DictionaryKey& key, const std::optional<QVariantMap>& dictionary);
// Deletes the key from its domain, whatever it holds.
void Remove(const PreferenceKeys::Key& key);

// The dictionary as XML property-list text.
QString FwDictToNativeStr(const QVariantMap& dictionary);

} // namespace CorePreferences

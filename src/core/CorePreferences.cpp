/*
 * Reads and writes typed preferences on top of the domain calls, with a map of registered defaults
 * behind them. Load fills that map, synchronises, and then sets gHasInitialized, the flag that
 * makes the getters consult the store. A getter fetches the raw value with AppGetKey and converts
 * it leniently, since a stored value may have another type than its key suggests. The setters pass
 * through AppSetKey or AppRemoveKey, each of which synchronises at once, and Save ends with a
 * synchronisation whose result becomes the user's message.
 */
#include "core/CorePreferences.h"

#include "core/DebugLog.h"
#include "core/SettingsSaveNotice.h"
#include "foundation/DateTexts.h"
#include "foundation/PlistConversion.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProductIdentity.h"

#include <QCoreApplication>

#include <cmath>

namespace CorePreferences::Detail {

// No value means that no defaults were ever set up, which differs from an empty map. Entries are
// filed by key name alone, without the domain.
std::optional<QVariantMap> gDefaults;
bool gHasInitialized = false;

} // namespace CorePreferences::Detail

using namespace CorePreferences::Detail;

namespace {

// The store always names the program's domain itself, so that nothing it
// writes can reach the any-application domain.
QString StoreDomain(const PreferenceKeys::Key& key)
{
    return key.Domain.isEmpty() ? ProductIdentity::BundleIdentifier() : key.Domain;
}

// Bool is left out on purpose of the list: callers that accept true and false test for it
// themselves.
bool IsNumberKind(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Accepts surrounding blanks but no other extra characters: " 12.5 " gives 12.5, "12 px" fails. On
// failure the caller's number is left untouched.
bool TextAsNumber(const QString& text, double* number)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return false;
    }
    *number = value;
    return true;
}

// A number, or a text that reads as one.
bool AsNumber(const QVariant& value, double* number)
{
    if (IsNumberKind(value)) {
        *number = value.toDouble();
        return true;
    }
    return value.metaType().id() == QMetaType::QString && TextAsNumber(value.toString(), number);
}

QString AsText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDateTime:
        return DateTexts::ISO8601TimeStamp(value.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest form that reads back as the same number is used, so 0.1 becomes "0.1" and
        // not a long run of digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        // Kinds without a text form, such as a dictionary, give an empty text.
        return value.canConvert<QString>() ? value.toString() : QString();
    }
}

// Text is tried as a number first: "0" is false and "2" is true. After that only "true" and "yes"
// count, in any case, so "on" is false, as is any kind not handled here.
bool AsBool(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::Bool) {
        return value.toBool();
    }
    if (IsNumberKind(value)) {
        return value.toDouble() != 0;
    }
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        double number = 0;
        if (TextAsNumber(text, &number)) {
            return number != 0;
        }
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
               || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

// A default that is neither a number nor a numeric text still counts if it is a bool, with true as
// 1; anything else gives 0.
double DefaultAsNumber(const PreferenceKeys::Key& key)
{
    const QVariant fallback = CorePreferences::GetDefault(key, 0);
    double number = 0;
    if (AsNumber(fallback, &number)) {
        return number;
    }
    return fallback.metaType().id() == QMetaType::Bool && fallback.toBool() ? 1 : 0;
}

// Numbers give a null date here; GetPrefsDateValue converts stored seconds itself before it would
// need this.
QDateTime AsDate(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        return value.toDateTime();
    }
    if (value.metaType().id() == QMetaType::QString) {
        return DateTexts::ParseTimeStamp(value.toString());
    }
    return {};
}

std::optional<QVariantMap> AsDictionary(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QVariantMap) {
        return value.toMap();
    }
    return std::nullopt;
}

QString VersionText()
{
    // The application object keeps its short version here.
    return QCoreApplication::applicationVersion();
}

CorePreferences::LocalPreferenceHooks gLocalHooks;

void RunHook(const std::function<void()>& hook)
{
    if (hook) {
        hook();
    }
}

} // namespace

namespace CorePreferences {

bool HasInitialized()
{
    return gHasInitialized;
}

std::optional<QVariantMap> dPreferenceDefaults()
{
    return gDefaults;
}

void EnsurePreferenceDefaults()
{
    if (!gDefaults) {
        gDefaults = QVariantMap();
    }
}

// Replaces the whole set of hooks. It must run before Load for the two load hooks to take part,
// because Load does its work only once.
void InstallLocalPreferenceHooks(LocalPreferenceHooks hooks)
{
    gLocalHooks = std::move(hooks);
}

void Load()
{
    if (gHasInitialized) {
        return;
    }
    // Starting from a new map drops any defaults registered before this point. The shared defaults
    // go in first, so the local hook can override them by name.
    gDefaults = QVariantMap();
    SetupGlobalDefaults();
    RunHook(gLocalHooks.SetupLocalDefaults);
    Synchronize();
    // The flag must be set before the local records and the first-use date are read. Without it
    // the getters skip the store, and the date below would be overwritten with the current time on
    // every run.
    gHasInitialized = true;
    RunHook(gLocalHooks.LoadLocalPreferences);

    // On later runs this writes back the same instant; a legacy number is
    // thereby replaced by timestamp text, and an unreadable date is removed.
    SetPrefsValue(PreferenceKeys::FirstUseDate,
                  GetPrefsDateValue(PreferenceKeys::FirstUseDate, QDateTime::currentDateTime()));
}

// The setters' own synchronisation results are ignored; the final Synchronize decides whether the
// user sees a sentence. An empty version text removes the LastVersion key.
QString Save()
{
    SetPrefsValue(PreferenceKeys::LastVersion, VersionText());
    SetPrefsValue(PreferenceKeys::LastSKU, QStringLiteral("Vantrel"));
    RunHook(gLocalHooks.SaveLocalPreferences);
    if (Synchronize()) {
        return {};
    }
    return Platform::Preferences().LastFailureWasDiskFull()
               ? SettingsSaveNotice::DiskFullSentence()
               : ProductIdentity::Name() + QStringLiteral(" could not save your settings.");
}

bool Synchronize()
{
    if (SynchronizeDomain(ProductIdentity::BundleIdentifier(), false, true)) {
        return true;
    }
    // One more attempt before giving up; the failure above is already logged.
    if (Platform::Preferences().Synchronize(ProductIdentity::BundleIdentifier())) {
        SettingsSaveNotice::SaveSucceeded();
        return true;
    }
    DebugLogging::LogDebugLine(
        SynchronizeFailureText(QStringLiteral("The preferences could not be saved to disk on a second try.")));
    return false;
}

void SetPrefsDefaultValue(const PreferenceKeys::Key& key, const QVariant& value)
{
    EnsurePreferenceDefaults();
    gDefaults->insert(key.Name, value);
}

QVariant GetDefault(const PreferenceKeys::Key& key, const QVariant& fallback)
{
    if (gDefaults && gDefaults->contains(key.Name)) {
        return gDefaults->value(key.Name);
    }
    return fallback;
}

void SetupGlobalDefaults()
{
    for (const PreferenceKeys::Key* key : PreferenceKeys::SharedDefaults()) {
        // The key is recognised by its address, not its name. Its default has to be worked out at
        // run time, while the others carry a fixed one.
        const bool now = key == &PreferenceKeys::FirstUseDate;
        SetPrefsDefaultValue(*key, now ? QVariant(QDateTime::currentDateTime()) : key->Default);
    }
}

QString GetPrefsStrValue(const PreferenceKeys::TextKey& key)
{
    if (gHasInitialized) {
        const QVariant stored = AppGetKey(StoreDomain(key), key.Name);
        // Any stored value wins over the default, even one that AsText turns into an empty text.
        if (stored.isValid()) {
            return AsText(stored);
        }
    }
    return AsText(GetDefault(key, QString()));
}

bool GetPrefsBoolValue(const PreferenceKeys::BooleanKey& key, bool readBeforeLoad)
{
    if (gHasInitialized || readBeforeLoad) {
        const QVariant stored = AppGetKey(StoreDomain(key), key.Name);
        // A stored text that is not understood, such as "maybe", gives false and does not fall
        // back to the default.
        if (stored.isValid()) {
            return AsBool(stored);
        }
    }
    return AsBool(GetDefault(key, false));
}

double GetPrefsNumberValue(const PreferenceKeys::NumberKey& key)
{
    if (gHasInitialized) {
        double number = 0;
        // A missing value and one that does not read as a number, a stored bool included, both
        // lead to the default.
        if (AsNumber(AppGetKey(StoreDomain(key), key.Name), &number)) {
            return number;
        }
    }
    return DefaultAsNumber(key);
}

QDateTime GetPrefsDateValue(const PreferenceKeys::DateKey& key, const QDateTime& fallback)
{
    if (!gHasInitialized) {
        return fallback;
    }
    const QVariant stored = AppGetKey(StoreDomain(key), key.Name);
    if (!stored.isValid()) {
        // The registered default comes before the caller's fallback, which is used only when no
        // default exists for the key.
        return AsDate(GetDefault(key, fallback));
    }
    double seconds = 0;
    // This test comes before the timestamp parsing, so a text made up only of a number, such as
    // "3000000000", is also taken as seconds.
    if (AsNumber(stored, &seconds)) {
        return DateTexts::NewDateTimeFromLegacyDateTotalSeconds(seconds);
    }
    if (stored.metaType().id() == QMetaType::QDateTime) {
        return stored.toDateTime();
    }
    return DateTexts::ParseTimeStamp(AsText(stored));
}

QByteArray GetPrefsBinaryValue(const PreferenceKeys::DataKey& key)
{
    if (gHasInitialized) {
        const QVariant stored = AppGetKey(StoreDomain(key), key.Name);
        // Bytes are returned as stored; any other kind goes through its text form and comes back
        // as UTF-8.
        if (stored.metaType().id() == QMetaType::QByteArray) {
            return stored.toByteArray();
        }
        if (stored.isValid()) {
            return AsText(stored).toUtf8();
        }
    }
    return AsText(GetDefault(key, QByteArray())).toUtf8();
}

std::optional<QVariantMap> GetPrefsDictionaryValue(const PreferenceKeys::DictionaryKey& key)
{
    if (gHasInitialized) {
        // An empty stored dictionary is still a value and is returned; only a missing one or
        // another kind leads to the default.
        if (std::optional<QVariantMap> stored = AsDictionary(AppGetKey(StoreDomain(key), key.Name))) {
            return stored;
        }
    }
    return AsDictionary(GetDefault(key, QVariant()));
}

void SetPrefsValue(const PreferenceKeys::TextKey& key, const QString& text)
{
    if (text.isEmpty()) {
        AppRemoveKey(StoreDomain(key), key.Name);
    } else {
        AppSetKey(StoreDomain(key), key.Name, text);
    }
}

// False is written like true instead of removing the key, so it can override a default of true.
void SetPrefsValue(const PreferenceKeys::BooleanKey& key, bool value)
{
    AppSetKey(StoreDomain(key), key.Name, value);
}

void Remove(const PreferenceKeys::Key& key)
{
    AppRemoveKey(StoreDomain(key), key.Name);
}

void SetPrefsValue(const PreferenceKeys::DateKey& key, const QDateTime& date)
{
    if (!date.isValid()) {
        AppRemoveKey(StoreDomain(key), key.Name);
    } else {
        AppSetKey(StoreDomain(key), key.Name, DateTexts::ISO8601TimeStamp(date));
    }
}

void SetPrefsBinaryValue(const PreferenceKeys::DataKey& key, const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        AppRemoveKey(StoreDomain(key), key.Name);
    } else {
        AppSetKey(StoreDomain(key), key.Name, bytes);
    }
}

void SetPrefsDictionaryValue(const PreferenceKeys::DictionaryKey& key, const std::optional<QVariantMap>& dictionary)
{
    // Only a missing dictionary removes the key; an empty one is passed on to be stored.
    if (!dictionary) {
        AppRemoveKey(StoreDomain(key), key.Name);
    } else {
        AppSetKey(StoreDomain(key), key.Name, *dictionary);
    }
}

QString FwDictToNativeStr(const QVariantMap& dictionary)
{
    return QString::fromUtf8(PlistConversion::ValueAsPlist(dictionary).XML());
}

} // namespace CorePreferences

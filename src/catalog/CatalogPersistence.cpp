/*
 * Moves the menu's pins and exclusions between memory and the preferences domain, as one envelope
 * plus a separate schema number. Load reads and checks both values and fills the shared state; if
 * that fails it marks the preferences read-only, and Save then refuses. Save hands the live lists
 * to PersistConfiguration, which captures the old values, checks them, writes, reads back and
 * compares, and restores the old values when that goes wrong. SamePlist is the equality these
 * checks share.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "catalog/StoredRecordValues.h"
#include "catalog/ValidatedRecordLists.h"
#include "core/CorePreferencesDomain.h"
#include "foundation/InvalidArgumentException.h"
#include "foundation/PlistConversion.h"
#include "foundation/RuntimeException.h"
#include "platform/PreferenceDomain.h"

#include <cmath>
#include <exception>

namespace ApplicationCatalog {

namespace {

using Platform::PlistValue;

QString Domain()
{
    return CorePreferences::ResolveDomain(QString());
}

// A full disk failed the last save: the file stays whole, the changes stay in
// the store for its next save and the user was told once. Nothing is rolled
// back and the menu stays writable.
bool KeptForLackOfSpace()
{
    // Tells of the latest failure, so it has to be asked straight after a synchronize has returned
    // false, as the order of the && tests in both callers ensures.
    return Platform::Preferences().LastFailureWasDiskFull();
}

bool IsNumber(const PlistValue& value)
{
    return value.GetKind() == PlistValue::Kind::Integer || value.GetKind() == PlistValue::Kind::Real;
}

double NumberOf(const PlistValue& value)
{
    return value.GetKind() == PlistValue::Kind::Integer ? double(value.IntegerValue()) : value.RealValue();
}

QString MessageOf(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

PlistValue FrozenPlist(const PlistValue& value)
{
    // Property-list values are copied on write, so a copy never changes
    // with its source.
    return value;
}

// Numbers are equal by value, not by kind: the integer 3 equals the real 3.0, so a schema matches
// whichever way it is stored. Containers recurse, which carries the rule to the numbers inside
// them.
bool SamePlist(const PlistValue& a, const PlistValue& b)
{
    if (a.IsNil() || b.IsNil()) {
        return a.IsNil() && b.IsNil();
    }
    // The read-back after a save gets the very values it stored, shared: no
    // need to walk them. A number still compares, so NaN stays unequal.
    if (a.IsSharedWith(b) && !IsNumber(a)) {
        return true;
    }
    if (IsNumber(a) && IsNumber(b)) {
        // Integers are compared as integers because a double is exact only up to 2^53:
        // 9007199254740992 and 9007199254740993 would become equal after conversion.
        if (a.GetKind() == PlistValue::Kind::Integer && b.GetKind() == PlistValue::Kind::Integer) {
            return a.IntegerValue() == b.IntegerValue();
        }
        return NumberOf(a) == NumberOf(b);
    }
    if (a.GetKind() != b.GetKind()) {
        return false;
    }
    if (a.GetKind() == PlistValue::Kind::Dictionary) {
        const auto& left = a.Entries();
        const auto& right = b.Entries();
        // With equal sizes and unique keys, finding each left key on the right is enough, and no
        // second pass is needed.
        if (left.size() != right.size()) {
            return false;
        }
        for (auto it = left.constBegin(); it != left.constEnd(); ++it) {
            const auto other = right.constFind(it.key());
            if (other == right.constEnd() || !SamePlist(it.value(), other.value())) {
                return false;
            }
        }
        return true;
    }
    if (a.GetKind() == PlistValue::Kind::Array) {
        const auto& left = a.Items();
        const auto& right = b.Items();
        if (left.size() != right.size()) {
            return false;
        }
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!SamePlist(left.at(i), right.at(i))) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// Takes the schema from the caller, so that validation can re-encode a stored configuration under
// its own number and compare like with like.
QVariantMap ConfigurationDictionary(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions,
                                    double schema)
{
    QVariantMap envelope;
    envelope.insert(QStringLiteral("schema"), schema);
    envelope.insert(QStringLiteral("pins"), EncodeRecords(pins));
    envelope.insert(QStringLiteral("exclusions"), EncodeRecords(exclusions));
    return envelope;
}

PlistValue LiveConfigurationPlist()
{
    const ApplicationCatalogState& state = State();
    const PlistValue live = StoredRecordValues::Instance().Configuration(state.mPins, state.mExclusions,
                                                                         kSchemaVersion);
    if (live.IsNil()) {
        InvalidRecord(QStringLiteral("The live menu could not be inspected safely."));
    }
    return FrozenPlist(live);
}

// With synchronize set, a failed synchronize ends the capture by exception before either output is
// assigned, unless the disk was full. The read-back after a write passes false, because the writer
// has just synchronized.
void CaptureConfigurationPreferences(PlistValue& schema, PlistValue& configuration, bool synchronize)
{
    if (synchronize && !CorePreferences::SynchronizeDomain(Domain(), false, true) && !KeptForLackOfSpace()) {
        InvalidRecord(
            QStringLiteral("The saved menu could not be synchronized. Try again before importing or saving."));
    }
    schema = FrozenPlist(Platform::Preferences().CopyValue(kSchemaKey, Domain()));
    configuration = FrozenPlist(Platform::Preferences().CopyValue(kConfigurationKey, Domain()));
}

// Decides whether the stored values are understood well enough to be loaded or replaced by an
// ordinary save. Absent values pass; others that can't be read in full throw. The separate schema
// and the one inside the envelope are judged one by one and not compared with each other.
void ValidateWritableConfiguration(const PlistValue& schema, const PlistValue& configuration)
{
    double schemaNumber = 0;
    if (!schema.IsNil()) {
        if (!IsNumber(schema)) {
            InvalidRecord(QStringLiteral("The saved menu schema is unreadable. Its data has been kept."));
        }
        schemaNumber = NumberOf(schema);
        // Infinity equals its own floor, so the fraction test alone would let it through to the
        // message about a newer version. 2.5 is refused because its floor is 2.
        if (!std::isfinite(schemaNumber) || schemaNumber < 0 || schemaNumber != std::floor(schemaNumber)) {
            InvalidRecord(QStringLiteral("The saved menu schema is invalid. Its data has been kept."));
        }
        if (schemaNumber > kSchemaVersion) {
            InvalidRecord(QStringLiteral("A newer menu configuration is present. Use a current Vantrel version, or "
                                         "explicitly replace it with a validated backup."));
        }
    }
    if (configuration.IsNil()) {
        // From schema 2 on an envelope must exist, so its absence is taken as lost data. With
        // schema 0 or 1, or none, it is an empty start.
        if (schemaNumber >= 2) {
            InvalidRecord(QStringLiteral("The saved menu configuration is missing. Its data has been kept."));
        }
        return;
    }
    if (configuration.GetKind() != PlistValue::Kind::Dictionary) {
        InvalidRecord(QStringLiteral("The saved menu configuration is unreadable. Its data has been kept."));
    }
    const auto& entries = configuration.Entries();
    if (!entries.contains(QStringLiteral("schema")) || !entries.contains(QStringLiteral("pins"))
        || !entries.contains(QStringLiteral("exclusions"))) {
        InvalidRecord(QStringLiteral("The saved menu configuration is incomplete. Its data has been kept."));
    }
    const PlistValue envelopeSchema = entries.value(QStringLiteral("schema"));
    if (!IsNumber(envelopeSchema)) {
        InvalidRecord(QStringLiteral("The saved menu schema is unreadable. Its data has been kept."));
    }
    const double envelopeNumber = NumberOf(envelopeSchema);
    if (envelopeNumber != 2 && envelopeNumber != 3) {
        InvalidRecord(QStringLiteral("The saved menu uses an unsupported schema. Its data has been kept."));
    }
    const PlistValue pinsValue = entries.value(QStringLiteral("pins"));
    const PlistValue exclusionsValue = entries.value(QStringLiteral("exclusions"));
    // Exactly three entries, because Check is given the two lists and not the envelope: a fourth
    // key would go unnoticed on this short way.
    if (entries.size() == 3 && ValidatedRecordLists::Handles(pinsValue, exclusionsValue)) {
        // The three keys alone, and a schema that reads back as itself: the
        // records decide.
        if (!ValidatedRecordLists::Instance().Check(pinsValue, exclusionsValue, envelopeNumber >= 3)) {
            InvalidRecord(QStringLiteral(
                "The saved menu contains unsupported or malformed fields. Its complete data has been kept."));
        }
        return;
    }
    // The long way decodes and encodes again, so whatever the decoder drops or alters shows up as
    // a difference. With a fourth key the rebuilt envelope has 3 entries against 4, and SamePlist
    // refuses it. The last flag is set just for pins from schema 3 on; exclusions get false under
    // either schema.
    const ApplicationEntryList pins = DecodeRecords(PlistConversion::ValueFromPlist(pinsValue), false,
                                                    envelopeNumber >= 3);
    const ApplicationEntryList exclusions = DecodeRecords(PlistConversion::ValueFromPlist(exclusionsValue), true,
                                                          false);
    const PlistValue encoded = PlistConversion::ValueAsPlist(ConfigurationDictionary(pins, exclusions, envelopeNumber));
    if (encoded.IsNil()) {
        InvalidRecord(QStringLiteral("The saved menu could not be validated safely. Its data has been kept."));
    }
    if (!SamePlist(encoded, configuration)) {
        InvalidRecord(QStringLiteral(
            "The saved menu contains unsupported or malformed fields. Its complete data has been kept."));
    }
}

// Decodes into locals and assigns them together at the end, so an exception leaves the previous
// lists and Revision as they were. An absent configuration gives two empty lists.
void Load()
{
    ApplicationCatalogState& state = State();
    state.LastError.clear();
    try {
        PlistValue schema;
        PlistValue configuration;
        CaptureConfigurationPreferences(schema, configuration, true);
        ValidateWritableConfiguration(schema, configuration);
        ApplicationEntryList pins;
        ApplicationEntryList exclusions;
        if (!configuration.IsNil()) {
            const QVariantMap envelope = PlistConversion::ValueFromPlist(configuration).toMap();
            const double envelopeSchema = envelope.value(QStringLiteral("schema")).toDouble();
            pins = DecodeRecords(envelope.value(QStringLiteral("pins")), false, envelopeSchema >= 3);
            exclusions = DecodeRecords(envelope.value(QStringLiteral("exclusions")), true, false);
        }
        state.mPins = pins;
        state.mExclusions = exclusions;
        state.mReadOnlyPrefs = false;
        state.mLoaded = true;
        ++state.Revision;
    } catch (const std::exception& error) {
        // Both flags are needed: Save returns silently while mLoaded is false, but reports its
        // refusal once the state is loaded and read-only.
        state.mReadOnlyPrefs = true;
        state.mLoaded = true;
        Fail(QStringLiteral("The saved menu could not be loaded. Its complete data has been kept. ")
             + MessageOf(error));
    }
}

void Save()
{
    ApplicationCatalogState& state = State();
    // Before a load the lists in memory say nothing about the stored menu, and saving them would
    // overwrite it.
    if (!state.mLoaded) {
        return;
    }
    if (state.mReadOnlyPrefs) {
        Fail(QStringLiteral("The saved menu is read-only. Its data has been kept."));
        return;
    }
    PersistConfiguration(state.mPins, state.mExclusions, false, PlistValue(), PlistValue(), false);
}

// Writes the given lists as one unit. It leaves state.mPins and state.mExclusions alone: a caller
// that passes new lists installs them after true comes back. override passes over the read-only
// state and the check of the old values; checkExpected refuses the save when the preferences
// differ from the expected pair.
bool PersistConfiguration(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions, bool override,
                          const PlistValue& expectedSchema, const PlistValue& expectedConfiguration, bool checkExpected)
{
    ApplicationCatalogState& state = State();
    // A second save entering here could capture half-written values as the ones to restore.
    if (state.mPersistenceBusy) {
        Fail(QStringLiteral("A menu configuration save is already in progress. Try again."));
        return false;
    }
    if (state.mReadOnlyPrefs && !override) {
        Fail(
            QStringLiteral("The saved menu is read-only. Use explicit Replace with a validated backup to recover it."));
        return false;
    }
    state.mPersistenceBusy = true;
    bool failed = false;
    bool writing = false;
    QString failure;
    PlistValue previousSchema;
    PlistValue previousConfiguration;
    try {
        CaptureConfigurationPreferences(previousSchema, previousConfiguration, true);
        if (checkExpected
            && (!SamePlist(previousSchema, expectedSchema)
                || !SamePlist(previousConfiguration, expectedConfiguration))) {
            InvalidRecord(
                QStringLiteral("The saved menu changed after this preview. Review a new preview before importing."));
        }
        if (!override) {
            try {
                ValidateWritableConfiguration(previousSchema, previousConfiguration);
            } catch (const InvalidArgumentException&) {
                // Set before the exception goes on to the outer handler, so later saves without
                // override are refused at the top.
                state.mReadOnlyPrefs = true;
                throw;
            }
        }
        const PlistValue envelope = StoredRecordValues::Instance().Configuration(pins, exclusions, kSchemaVersion);
        const PlistValue number = PlistValue::FromReal(kSchemaVersion);
        if (envelope.IsNil()) {
            InvalidRecord(QStringLiteral("The complete menu configuration could not be prepared for saving."));
        }
        // From here on a failure needs undoing. Earlier ones, such as an envelope that could not
        // be built, have written nothing and skip the restore.
        writing = true;
        Platform::Preferences().SetValue(kConfigurationKey, envelope, Domain());
        Platform::Preferences().SetValue(kSchemaKey, number, Domain());
        if (!CorePreferences::SynchronizeDomain(Domain(), false, true) && !KeptForLackOfSpace()) {
            InvalidRecord(QStringLiteral("The menu changes could not be synchronized to disk."));
        }
        PlistValue storedSchema;
        PlistValue storedConfiguration;
        CaptureConfigurationPreferences(storedSchema, storedConfiguration, false);
        if (!SamePlist(storedSchema, number) || !SamePlist(storedConfiguration, envelope)) {
            InvalidRecord(QStringLiteral("The saved menu did not match the complete configuration."));
        }
    } catch (const std::exception& error) {
        failed = true;
        failure = MessageOf(error);
    }
    // The busy flag stays set until the restore is done. If that fails too, what the preferences
    // hold is uncertain, and read-only keeps ordinary saves from building on it.
    if (failed && writing && !RestoreConfigurationPreferences(previousSchema, previousConfiguration)) {
        state.mReadOnlyPrefs = true;
        failure += QStringLiteral(" The previous saved data could not be fully restored. Automatic menu saves are "
                                  "disabled; reopen preferences or use explicit Replace with a valid backup.");
    }
    state.mPersistenceBusy = false;
    if (!failed) {
        state.LastError.clear();
        return true;
    }
    Fail(failure.isEmpty() ? QStringLiteral("The menu configuration could not be saved.") : failure);
    return false;
}

// Reports by result, not by exception, because its caller is already handling a failure. A full
// disk gets no exemption here: a failed synchronize counts as not restored. A value that was nil
// must read back as nil.
bool RestoreConfigurationPreferences(const PlistValue& schema, const PlistValue& configuration)
{
    try {
        Platform::Preferences().SetValue(kConfigurationKey, configuration, Domain());
        Platform::Preferences().SetValue(kSchemaKey, schema, Domain());
        if (!CorePreferences::SynchronizeDomain(Domain(), false, true)) {
            return false;
        }
        PlistValue storedSchema;
        PlistValue storedConfiguration;
        CaptureConfigurationPreferences(storedSchema, storedConfiguration, false);
        return SamePlist(storedSchema, schema) && SamePlist(storedConfiguration, configuration);
    } catch (const std::exception&) {
        return false;
    }
}

// Raises the revision when the live menu, a stored value or the read-only flag differs from the
// last snapshot. The first call counts as a change whatever it is given; a repeat with equal
// values does not.
void UpdateConfigurationRevision(const PlistValue& live, const PlistValue& schema, const PlistValue& configuration)
{
    ApplicationCatalogState& state = State();
    if (state.mConfigRevisionInitialized && SamePlist(live, state.mLastConfigLive)
        && SamePlist(schema, state.mLastConfigSchema) && SamePlist(configuration, state.mLastConfigEnvelope)
        && state.mReadOnlyPrefs == state.mLastConfigReadOnly) {
        return;
    }
    ++state.mConfigRevision;
    state.mLastConfigLive = FrozenPlist(live);
    state.mLastConfigSchema = FrozenPlist(schema);
    state.mLastConfigEnvelope = FrozenPlist(configuration);
    state.mLastConfigReadOnly = state.mReadOnlyPrefs;
    state.mConfigRevisionInitialized = true;
}

quint64 ConfigRevision()
{
    return State().mConfigRevision;
}

} // namespace ApplicationCatalog

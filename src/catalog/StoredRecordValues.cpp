/*
 * Builds the property list of a saved menu from its pins and exclusions, reusing a record's
 * encoded value while its entry is unchanged. Configuration opens a new save number, Records
 * stamps it on the kept records it uses or makes, and whatever lacks the stamp is then dropped.
 */
#include "catalog/StoredRecordValues.h"

#include "catalog/ApplicationCatalog.h"
#include "foundation/PlistConversion.h"

using Platform::PlistValue;

StoredRecordValues& StoredRecordValues::Instance()
{
    static StoredRecordValues values;
    return values;
}

bool StoredRecordValues::Holds(const Kept& kept, const ApplicationEntry& entry)
{
    // Compares buffers, not characters, so long texts cost no more than short ones. An equal text
    // in another buffer counts as changed, which costs only a new encoding; empty texts match
    // wherever they point.
    const auto same = [](const QString& held, const QString& field) {
        return held.size() == field.size() && (held.isEmpty() || held.constData() == field.constData());
    };
    return kept.IsSeparator == entry.IsSeparator && kept.IsFolder == entry.IsFolder && kept.IsFile == entry.IsFile
           && same(kept.StableID, entry.StableID) && same(kept.BundlePath, entry.BundlePath)
           && same(kept.BundleIdentifier, entry.BundleIdentifier) && same(kept.Title, entry.Title)
           && same(kept.Bookmark, entry.Bookmark) && same(kept.CustomLabel, entry.CustomLabel);
}

PlistValue StoredRecordValues::Records(const ApplicationEntryList& entries)
{
    QList<PlistValue> records;
    records.reserve(entries.size());
    for (const ApplicationEntryRef& entry : entries) {
        if (!entry) {
            continue; // as the encoding skips them
        }
        const auto found = mKept.find(entry.get());
        // The hash key is a bare address, which a new entry may get once an old one is destroyed,
        // so a hit counts only when the contents match too.
        if (found != mKept.end() && Holds(*found, *entry)) {
            found->Save = mSave;
            records.append(found->Value);
            continue;
        }
        const PlistValue value = PlistConversion::ValueAsPlist(ApplicationCatalog::EncodeRecords({entry}).constFirst());
        records.append(value);
        // This replaces a stale record kept under the same address.
        mKept.insert(entry.get(),
                     Kept{entry->StableID, entry->BundlePath, entry->BundleIdentifier, entry->Title, entry->Bookmark,
                          entry->CustomLabel, entry->IsSeparator, entry->IsFolder, entry->IsFile, value, mSave});
    }
    return PlistValue::FromArray(records);
}

PlistValue StoredRecordValues::Configuration(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions,
                                             double schema)
{
    // Raised before either list is encoded, so that both stamp the same number and neither loses
    // its records to the removal below.
    const quint64 save = ++mSave;
    const PlistValue pinRecords = Records(pins);
    const PlistValue exclusionRecords = Records(exclusions);
    // Only the entries of these lists are kept: others are gone or belong to
    // a list that is not saved (an import's preview).
    mKept.removeIf([save](const auto& kept) { return kept.value().Save != save; });
    return PlistValue::FromDictionary({{QStringLiteral("exclusions"), exclusionRecords},
                                       {QStringLiteral("pins"), pinRecords},
                                       {QStringLiteral("schema"), PlistValue::FromReal(schema)}});
}

/*
 * Validates the pins and exclusions of a saved menu, decoding only the records that differ from
 * the last valid lists. Check runs Decode on each list, which reuses remembered records and hands
 * back the others encoded anew with their positions; Check then compares those with the originals.
 * Both lists are remembered together, and only after everything has passed.
 */
#include "catalog/ValidatedRecordLists.h"

#include "catalog/ApplicationCatalog.h"
#include "foundation/PlistConversion.h"

#include <QSet>

using Platform::PlistValue;

ValidatedRecordLists& ValidatedRecordLists::Instance()
{
    static ValidatedRecordLists lists;
    return lists;
}

bool ValidatedRecordLists::Handles(const PlistValue& pins, const PlistValue& exclusions)
{
    for (const PlistValue* list : {&pins, &exclusions}) {
        if (list->GetKind() != PlistValue::Kind::Array) {
            return false;
        }
        for (const PlistValue& item : list->Items()) {
            if (item.GetKind() != PlistValue::Kind::Dictionary) {
                return false;
            }
        }
    }
    return true;
}

QList<ValidatedRecordLists::Record> ValidatedRecordLists::Decode(const List& known, const PlistValue& list,
                                                                 bool exclusions, bool fileKinds,
                                                                 QList<qsizetype>& decoded,
                                                                 QList<PlistValue>& encoded) const
{
    const QList<PlistValue>& items = list.Items();
    // Records validated under another fileKinds setting are not reused, since that setting goes
    // into their decoding.
    const bool usable = known.Known && known.FileKinds == fileKinds;
    // After one record was added or removed, the later ones are that far
    // from their old places.
    const qsizetype shift = usable ? known.Records.size() - items.size() : 0;
    // Sharing is tested before the contents are compared. A miss only means that the item is
    // decoded again.
    const auto remembered = [&](qsizetype at, const PlistValue& item) -> const Record* {
        for (const qsizetype place : {at, at + shift}) {
            if (place >= 0 && place < known.Records.size()
                && (known.Records.at(place).Value.IsSharedWith(item)
                    || ApplicationCatalog::SamePlist(known.Records.at(place).Value, item))) {
                return &known.Records.at(place);
            }
            if (shift == 0) {
                break;
            }
        }
        return nullptr;
    };

    // One set for each list: an identity found in both pins and exclusions is no duplicate here.
    QSet<QString> seen;
    seen.reserve(items.size());
    QList<Record> records;
    records.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PlistValue& item = items.at(i);
        if (const Record* same = usable ? remembered(i, item) : nullptr) {
            // A record that was unique in the old list may not be in this one: two equal items can
            // both match remembered records.
            if (seen.contains(same->FoldedID)) {
                ApplicationCatalog::InvalidRecord(
                    QStringLiteral("A saved application identity is invalid or duplicated."));
            }
            seen.insert(same->FoldedID);
            // The new value, equal to the old: the next save shares it.
            records.append(Record{item, same->FoldedID});
            continue;
        }
        const QVariantMap fields = PlistConversion::ValueFromPlist(item).toMap();
        const ApplicationEntryRef entry = ApplicationCatalog::DecodeRecord(fields, exclusions, fileKinds, seen);
        records.append(Record{item, entry->StableID.toCaseFolded()});
        // Both output lists grow in step: element k of encoded belongs to the item at position
        // decoded[k].
        decoded.append(i);
        encoded.append(PlistConversion::ValueAsPlist(ApplicationCatalog::EncodeRecords({entry}).constFirst()));
    }
    return records;
}

bool ValidatedRecordLists::Check(const PlistValue& pins, const PlistValue& exclusions, bool fileKinds)
{
    QList<qsizetype> decodedPins;
    QList<PlistValue> encodedPins;
    QList<qsizetype> decodedExclusions;
    QList<PlistValue> encodedExclusions;
    // Pins are decoded before exclusions, and both before any comparison, so an exclusion that
    // throws does so even where a pin would have given false.
    List checkedPins{true, fileKinds, Decode(mPins, pins, false, fileKinds, decodedPins, encodedPins)};
    List checkedExclusions{true, false,
                           Decode(mExclusions, exclusions, true, false, decodedExclusions, encodedExclusions)};
    for (const QList<PlistValue>* encoded : {&encodedPins, &encodedExclusions}) {
        for (const PlistValue& record : *encoded) {
            if (record.IsNil()) {
                ApplicationCatalog::InvalidRecord(
                    QStringLiteral("The saved menu could not be validated safely. Its data has been kept."));
            }
        }
    }
    // If only item 7 changed, decodedPins is {7} and the single encoded record is compared with
    // item 7.
    for (qsizetype k = 0; k < decodedPins.size(); ++k) {
        if (!ApplicationCatalog::SamePlist(encodedPins.at(k), pins.Items().at(decodedPins.at(k)))) {
            return false;
        }
    }
    for (qsizetype k = 0; k < decodedExclusions.size(); ++k) {
        if (!ApplicationCatalog::SamePlist(encodedExclusions.at(k), exclusions.Items().at(decodedExclusions.at(k)))) {
            return false;
        }
    }
    // A throw or a false return above leaves the earlier lists remembered.
    mPins = std::move(checkedPins);
    mExclusions = std::move(checkedExclusions);
    return true;
}

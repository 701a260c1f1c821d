/*
 * Converts pins and exclusions between entries and the maps kept in preferences, and decides
 * whether the saved menu may be edited. Decoding goes from the raw value to a list of maps, then
 * record by record, with a shared set of identities to catch duplicates. One bad record refuses
 * the whole list, as each check hands over to InvalidRecord and the code after it counts on not
 * being reached. Encoding writes the same keys that decoding reads, so both sides must change
 * together.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "core/CorePreferencesDomain.h"
#include "foundation/InvalidArgumentException.h"

#include <QSet>

#include <cmath>

namespace ApplicationCatalog {

namespace {

const QString kIdKey = QStringLiteral("id");
const QString kKindKey = QStringLiteral("kind");
const QString kPathKey = QStringLiteral("path");
const QString kBundleIDKey = QStringLiteral("bundleID");
const QString kTitleKey = QStringLiteral("title");
const QString kBookmarkKey = QStringLiteral("bookmark");
const QString kLabelKey = QStringLiteral("label");

bool IsKind(const QString& kind, const char* word)
{
    return kind.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// A lone map counts as a list of one record. Any other type but a list is refused, an invalid
// QVariant included, so the caller has to deal with an absent preference before decoding.
QList<QVariantMap> RecordsOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        return {value.toMap()};
    }
    if (value.typeId() != QMetaType::QVariantList) {
        InvalidRecord(QStringLiteral("A saved application list has an invalid type."));
    }
    QList<QVariantMap> records;
    for (const QVariant& element : value.toList()) {
        if (element.typeId() != QMetaType::QVariantMap) {
            InvalidRecord(QStringLiteral("A saved application list contains an invalid record."));
        }
        records.append(element.toMap());
    }
    return records;
}

} // namespace

// The fallback answers for an absent key alone. A key that is present with another type, such as a
// number, is refused even when the field is optional, and an empty string passes through as it is.
QString StoredRecordText(const QVariantMap& record, const QString& key, const QString& fallback, bool required)
{
    const auto found = record.constFind(key);
    if (found == record.constEnd()) {
        if (required) {
            InvalidRecord(QStringLiteral("A saved menu item is incomplete."));
        }
        return fallback;
    }
    if (found->typeId() != QMetaType::QString) {
        InvalidRecord(QStringLiteral("A saved menu item contains an invalid field type."));
    }
    return found->toString();
}

bool ValidLabel(const QString& label)
{
    // Line feed, carriage return and the null character are refused, which keeps a label on one
    // line.
    if (label.contains(QChar(10)) || label.contains(QChar(13)) || label.contains(QChar(0))) {
        return false;
    }
    // Length is counted in code points, not UTF-16 units: an emoji stored as a surrogate pair
    // counts once here, while QString::size() would give 2.
    return label.toUcs4().size() <= kLabelMaxLength;
}

ApplicationEntryRef DecodeRecord(const QVariantMap& record, bool exclusions, bool fileKinds, QSet<QString>& seen)
{
    const QString id = StoredRecordText(record, kIdKey, QString(), true);
    const QString kind = StoredRecordText(record, kKindKey, QStringLiteral("app"), false);
    // Identities are compared without regard to case, so "Mail-1" and "mail-1" in one list are
    // duplicates. The entry itself keeps the spelling that was saved.
    const QString folded = id.toCaseFolded();
    if (id.isEmpty() || seen.contains(folded)) {
        InvalidRecord(QStringLiteral("A saved application identity is invalid or duplicated."));
    }
    const bool fileKind = IsKind(kind, "folder") || IsKind(kind, "file");
    // Folders and files are accepted only when the caller allows them; applications and separators
    // pass this test either way. Kind words match in any case, and a record without a kind is an
    // application.
    if (!IsKind(kind, "app") && !IsKind(kind, "separator") && !(fileKind && fileKinds)) {
        InvalidRecord(QStringLiteral("A saved menu item has an unsupported type."));
    }
    if (exclusions && !IsKind(kind, "app")) {
        InvalidRecord(QStringLiteral("An exclusion does not identify an application."));
    }
    auto entry = std::make_shared<ApplicationEntry>();
    entry->StableID = id;
    entry->IsPinned = !exclusions;
    entry->IsExcluded = exclusions;
    entry->IsSeparator = IsKind(kind, "separator");
    entry->IsFolder = IsKind(kind, "folder");
    entry->IsFile = IsKind(kind, "file");
    // A separator needs no more than its identity. Its title is fixed here, and other fields in
    // the record are not read.
    if (entry->IsSeparator) {
        entry->Title = QStringLiteral("Separator");
    } else {
        entry->BundlePath = StoredRecordText(record, kPathKey, QString(), true);
        entry->BundleIdentifier = StoredRecordText(record, kBundleIDKey, QString(), false);
        entry->Title = StoredRecordText(record, kTitleKey, QString(), false);
        entry->Bookmark = StoredRecordText(record, kBookmarkKey, QString(), false);
        entry->CustomLabel = StoredRecordText(record, kLabelKey, QString(), false);
        // The path must be absolute. This also refuses an empty path, which the required check
        // above lets through.
        if (!entry->BundlePath.startsWith(QLatin1Char('/'))) {
            InvalidRecord(QStringLiteral("A saved item reference is invalid."));
        }
        if ((entry->IsFolder || entry->IsFile) && !entry->BundleIdentifier.isEmpty()) {
            InvalidRecord(QStringLiteral("A saved file or folder has an unexpected application identity."));
        }
        // Applications are matched by path and identifier together, so an application record
        // without an identifier is refused, while files and folders must not have one.
        if (!entry->IsFolder && !entry->IsFile && entry->BundleIdentifier.isEmpty()) {
            InvalidRecord(QStringLiteral("A saved application reference is invalid."));
        }
        if (!ValidLabel(entry->CustomLabel)) {
            InvalidRecord(QStringLiteral("A saved application label is invalid."));
        }
    }
    seen.insert(folded);
    return entry;
}

ApplicationEntryList DecodeRecords(const QVariant& value, bool exclusions, bool fileKinds)
{
    const QList<QVariantMap> records = RecordsOf(value);
    // The set lives for one call, so identities must be unique within a list, but a pin and an
    // exclusion decoded separately may share one.
    QSet<QString> seen;
    ApplicationEntryList result;
    for (const QVariantMap& record : records) {
        result.append(DecodeRecord(record, exclusions, fileKinds, seen));
    }
    return result;
}

// Null entries are skipped, so the result can be shorter than the input. Running state, icons and
// the pinned and excluded flags are not written; decoding sets those two flags from the list being
// read.
QVariantList EncodeRecords(const ApplicationEntryList& entries)
{
    QVariantList records;
    records.reserve(entries.size());
    for (const ApplicationEntryRef& entry : entries) {
        if (!entry) {
            continue;
        }
        QVariantMap record;
        record.insert(kIdKey, entry->StableID);
        const QString kind = entry->IsSeparator ? QStringLiteral("separator")
                             : entry->IsFolder  ? QStringLiteral("folder")
                             : entry->IsFile    ? QStringLiteral("file")
                                                : QStringLiteral("app");
        record.insert(kKindKey, kind);
        if (!entry->IsSeparator) {
            record.insert(kPathKey, entry->BundlePath);
            if (!entry->IsFolder && !entry->IsFile) {
                record.insert(kBundleIDKey, entry->BundleIdentifier);
            }
            record.insert(kTitleKey, entry->Title);
            record.insert(kBookmarkKey, entry->Bookmark);
            record.insert(kLabelKey, entry->CustomLabel);
        }
        records.append(record);
    }
    return records;
}

// An absent version counts as 0. Whole numbers are accepted as numbers or as text, so " 3 " gives
// 3, while 2.5, -1, "nan" and a boolean are refused.
double StoredSchemaVersion()
{
    const QVariant value = CorePreferences::AppGetKey(QString(), kSchemaKey);
    if (!value.isValid()) {
        return 0;
    }
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        break;
    }
    if (!ok || !std::isfinite(number) || number < 0 || number != std::floor(number)) {
        InvalidRecord(QStringLiteral("The saved menu schema is invalid."));
    }
    return number;
}

// Meant to be called before a change to the saved menu. It reads the version anew each time, so
// preferences written by a newer schema while the program runs also block editing. The read-only
// flag is set here but not cleared, so a later good version alone does not lift it.
bool CanEditConfiguration()
{
    ApplicationCatalogState& state = State();
    state.LastError.clear();
    if (!state.mLoaded) {
        Load();
    }
    try {
        if (StoredSchemaVersion() > kSchemaVersion) {
            state.mReadOnlyPrefs = true;
        }
    } catch (const InvalidArgumentException&) {
        state.mReadOnlyPrefs = true;
    }
    if (state.mReadOnlyPrefs) {
        Fail(QStringLiteral(
            "The saved menu is read-only. Reload valid preferences or update Vantrel before editing it."));
        return false;
    }
    return true;
}

} // namespace ApplicationCatalog

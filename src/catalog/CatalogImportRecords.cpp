/*
 * Checks the records of a portable configuration and turns them into menu entries for this
 * computer. ValidatePortableRecords has to run first: it vets fields, lengths and paths, and the
 * resolving code then reads the records without checking them again. ImportLookups matches a
 * recorded path or identifier with an installed application, using tables that are kept between
 * imports and canonical paths that are shared within one. An item that cannot be found becomes an
 * entry marked missing, while a found item that gets no bookmark stops the whole import. Two
 * records of one list that end up as the same item stop it too.
 */
#include "catalog/CatalogImport.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/CanonicalPathCache.h"
#include "catalog/CatalogPinnedItems.h"
#include "catalog/ImportIdentitySet.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "foundation/PlatformWords.h"
#include "foundation/TextValues.h"
#include "platform/BundleInspector.h"
#include "platform/FileBookmarks.h"
#include "platform/FileLookupPass.h"
#include "platform/ProductIdentity.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

namespace ApplicationCatalog {

namespace {

const QString kImportKindKey = QStringLiteral("kind");
const QString kImportPathKey = QStringLiteral("path");
const QString kImportIdentifierKey = QStringLiteral("bundleIdentifier");
const QString kImportLabelKey = QStringLiteral("label");
// These three lists are the complete key sets of their records: a missing key is refused just as
// an extra one is. Folder and file pins share a set and have no identifier.
const QStringList kExclusionKeys{kImportPathKey, kImportIdentifierKey};
const QStringList kItemPinKeys{kImportKindKey, kImportPathKey, kImportLabelKey};
const QStringList kApplicationPinKeys{kImportKindKey, kImportPathKey, kImportIdentifierKey, kImportLabelKey};

// A text of a checked record, read in place.
QString ImportRecordText(const QVariantMap& record, const QString& key)
{
    // A missing key gives an empty text, not an error as in PortableText, because validation has
    // already refused incomplete records.
    const auto found = record.constFind(key);
    return found == record.constEnd() ? QString() : found->toString();
}

// Matches either of the product's two identifiers, in any letter case. Only pins are tested with
// it, so an exclusion may name the product itself.
bool IsOwnImportIdentifier(const QString& identifier)
{
    return identifier.compare(ProductIdentity::BundleIdentifier(), Qt::CaseInsensitive) == 0
           || identifier.compare(ProductIdentity::DesktopId(), Qt::CaseInsensitive) == 0;
}

// Base64 with padding, as QByteArray::toBase64 writes it, straight into the text.
QString ImportBase64Text(const QByteArray& bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // No bytes give an empty text, which the callers take as a failed bookmark. The characters
    // start uninitialized, so the code below must write every one.
    QString text((size + 2) / 3 * 4, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype i = 0;
    // Takes full groups only. With 4 bytes it runs once and leaves i at 3, with one byte for the
    // tail.
    for (; i + 2 < size; i += 3) {
        // Three bytes make 24 bits, cut into four indexes of 6 bits. The topmost needs no mask, as
        // nothing lies above it.
        const uint group = uint(in[i]) << 16 | uint(in[i + 1]) << 8 | in[i + 2];
        *out++ = QLatin1Char(kAlphabet[group >> 18]);
        *out++ = QLatin1Char(kAlphabet[(group >> 12) & 63]);
        *out++ = QLatin1Char(kAlphabet[(group >> 6) & 63]);
        *out++ = QLatin1Char(kAlphabet[group & 63]);
    }
    // One or two bytes are left, and the missing ones count as zero. The single byte 77 gives the
    // indexes 19 and 16, so the text is TQ==. Two bytes give three characters and one equals sign.
    if (i < size) {
        const uint group = uint(in[i]) << 16 | (i + 1 < size ? uint(in[i + 1]) << 8 : 0u);
        *out++ = QLatin1Char(kAlphabet[group >> 18]);
        *out++ = QLatin1Char(kAlphabet[(group >> 12) & 63]);
        *out++ = i + 1 < size ? QLatin1Char(kAlphabet[(group >> 6) & 63]) : QLatin1Char('=');
        *out++ = QLatin1Char('=');
    }
    return text;
}

// The error object is not passed on; callers recognise a failure by the empty text alone.
QString NewImportBookmarkText(const QString& file)
{
    Platform::BookmarkError error;
    return ImportBase64Text(Platform::Bookmarks().Create(file, error));
}

// The installed applications by path and by identifier. Kept from one
// import to the next while the index hands out the very same list: holding
// it keeps that list alive, so a changed index always comes as another one.
struct InstalledTables {
    // What an import asks of an installed application, worked out the first
    // time one names it; the metadata maps are slow to search.
    struct Facts {
        bool Known = false;
        bool Eligible = false;  // an application bundle one may pin
        QString Identifier;     // its metadata's own identifier
        // Holds only for the listed path. An application reached under another canonical path has
        // its title worked out separately.
        QString TitleAtListing; // its title at its listed path
    };

    QList<Platform::BundleInfo> Applications;
    // The value is the application's index in Applications, which is also its index in Known.
    QHash<QString, qsizetype> ByPath;
    QHash<QString, QString> ByIdentifier; // the first entry of each id
    // Mutable because the tables are shared as const while the facts are filled in on demand. It
    // is never resized after it was built, so the references FactsOf returns stay valid as long as
    // the tables do.
    mutable std::vector<Facts> Known;     // by application, main thread only

    // The index must be a place in Applications, such as a result of Find that is not -1; it is
    // not checked here.
    const Facts& FactsOf(qsizetype index) const
    {
        Facts& facts = Known[size_t(index)];
        if (!facts.Known) {
            const Platform::BundleInfo& info = Applications.at(index);
            facts.Known = true;
            facts.Eligible = IsEligibleBundleMetadata(info);
            facts.Identifier = info.Identifier;
            facts.TitleAtListing = BundleTitle(info, info.Path);
        }
        return facts;
    }
};

std::shared_ptr<const InstalledTables> InstalledTablesOf(const QList<Platform::BundleInfo>& applications)
{
    static std::shared_ptr<const InstalledTables> kept; // main thread only, as the catalogue
    // isSharedWith compares the storage, not the contents, so the test costs the same for a long
    // list as for a short one. An equal list in other storage simply has its tables built again.
    if (kept && kept->Applications.isSharedWith(applications) && kept->Applications.size() == applications.size()) {
        return kept;
    }
    auto tables = std::make_shared<InstalledTables>();
    tables->Applications = applications;
    tables->Known.resize(size_t(applications.size()));
    tables->ByPath.reserve(applications.size());
    for (qsizetype i = 0; i < applications.size(); ++i) {
        const Platform::BundleInfo& info = applications.at(i);
        tables->ByPath.insert(info.Path, i);
        // With the same identifier at /a and then /b, the identifier leads to /a, while both paths
        // stay findable in ByPath. Applications without an identifier can be found by path only.
        if (!info.Identifier.isEmpty() && !tables->ByIdentifier.contains(info.Identifier)) {
            tables->ByIdentifier.insert(info.Identifier, info.Path);
        }
    }
    // Lookups still in use hold their own reference to the earlier tables, so replacing them here
    // does not pull them away.
    kept = tables;
    return kept;
}

// What resolving the records of one import looks up: the installed
// applications, by path and by identifier, and the canonical paths. An entry
// outside the application folders is never among the installed ones, so a
// record naming one stays a placeholder. Their entries were read when the
// index was, so resolving a record reads no desktop entry again.
class ImportLookups {
public:
    ImportLookups()
        : mInstalled(InstalledTablesOf(Platform::Bundles().InstalledApplications()))
    {
    }

    // An unknown identifier gives an empty path.
    QString PathFor(const QString& identifier) const { return mInstalled->ByIdentifier.value(identifier); }
    QString Canonical(const QString& path) const { return mPaths.CanonicalFile(path); }

    // The installed application whose entry is the existing file at this
    // canonical path, by its place in the list, or -1.
    qsizetype Find(const QString& canonical) const
    {
        // Listed under its own path; as that path is canonical, it is the
        // listed path's canonical one too. Only a listed path that goes
        // through a link needs every listed path resolved, once.
        const QHash<QString, qsizetype>& byPath = mInstalled->ByPath;
        const auto listed = byPath.constFind(canonical);
        if (listed != byPath.constEnd()) {
            return listed.value();
        }
        // Set before the loop, so the work is done once even if no listed path goes through a
        // link.
        if (!mCanonicalRead) {
            mCanonicalRead = true;
            for (auto it = byPath.constBegin(); it != byPath.constEnd(); ++it) {
                const QString resolved = mPaths.CanonicalFile(it.key());
                // Listed paths that are canonical already were covered by ByPath. If /link/a is
                // listed and leads to /real/a, asking for /real/a misses above and finds the index
                // of /link/a here.
                if (!resolved.isEmpty() && resolved != it.key() && !mByCanonical.contains(resolved)) {
                    mByCanonical.insert(resolved, it.value());
                }
            }
        }
        return mByCanonical.value(canonical, -1);
    }

    const Platform::BundleInfo& Application(qsizetype index) const { return mInstalled->Applications.at(index); }
    const InstalledTables::Facts& FactsOf(qsizetype index) const { return mInstalled->FactsOf(index); }

private:
    // The form check and the bookmark of a found item share one look at it.
    Platform::FileLookupPass mPass;
    // Keeps the tables alive for the whole import, so indexes from Find stay valid even if a newer
    // application list is tabled meanwhile.
    const std::shared_ptr<const InstalledTables> mInstalled;
    // Filled by the first call of Find that misses ByPath, and holds only the paths that differ
    // from their listed form.
    mutable QHash<QString, qsizetype> mByCanonical;
    mutable bool mCanonicalRead = false;
    mutable CanonicalPathCache mPaths;
};

// Makes a title from the path alone, for an application that is not there to be asked. With a
// suffix of .app, /a/Notes.app gives Notes. The result can be empty, which the caller handles.
QString ImportApplicationDisplayName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const QString suffix = Platform::Bundles().BundleSuffix();
    if (!suffix.isEmpty() && name.endsWith(suffix, Qt::CaseInsensitive)) {
        name.chop(suffix.size());
    }
    return PlainTitle(name);
}

// The recorded path comes first, and the identifier is tried only when nothing exists at that
// path. If another application now sits there, the entry becomes a placeholder and no search by
// identifier follows.
void ResolveImportedApplication(ApplicationEntry& entry, const QVariantMap& record, const ImportLookups& installed)
{
    entry.BundlePath = ImportRecordText(record, kImportPathKey);
    entry.BundleIdentifier = ImportRecordText(record, kImportIdentifierKey);
    // Empty when nothing is at the recorded path: then the installed copy
    // with the same identifier, wherever it is.
    QString canonical = installed.Canonical(entry.BundlePath);
    if (canonical.isEmpty()) {
        canonical = installed.Canonical(installed.PathFor(entry.BundleIdentifier));
    }
    // Only what the index lists can be found; the item's form, which takes a
    // look at the disk, is asked last.
    qsizetype found = canonical.isEmpty() ? -1 : installed.Find(canonical);
    if (found >= 0) {
        // The identifier must match exactly, or a different application installed at the recorded
        // path would silently take the place of the one that was saved.
        const InstalledTables::Facts& facts = installed.FactsOf(found);
        if (!facts.Eligible || facts.Identifier != entry.BundleIdentifier
            || !Platform::Bundles().HasBundleForm(canonical)) {
            found = -1;
        }
    }
    if (found < 0) {
        // The placeholder keeps the recorded path and identifier and gets no bookmark. Its title
        // is the file name, or the identifier if that name is empty.
        entry.IsMissing = true;
        entry.Title = ImportApplicationDisplayName(entry.BundlePath);
        if (entry.Title.isEmpty()) {
            entry.Title = entry.BundleIdentifier;
        }
        return;
    }
    const Platform::BundleInfo& bundle = installed.Application(found);
    // From here on the entry carries the canonical path, so records that reach one application by
    // different paths get the same path.
    entry.BundlePath = canonical;
    entry.Title = canonical == bundle.Path ? installed.FactsOf(found).TitleAtListing : BundleTitle(bundle, canonical);
    entry.Bookmark = NewImportBookmarkText(canonical);
    // An application that was found but cannot be bookmarked ends the import, and does not become
    // a placeholder.
    if (entry.Bookmark.isEmpty()) {
        InvalidRecord(QStringLiteral("An imported application could not be referenced safely: ") + entry.BundlePath);
    }
}

// What IsPinnedFolderTarget asks, the look shared through the open pass.
bool IsImportedFolderTarget(const QString& canonical)
{
    if (canonical.isEmpty()) {
        return false;
    }
    const Platform::PathFacts facts = Platform::LookAtPath(canonical);
    // A package is a folder on disk too, but it is not accepted as a folder pin.
    return facts.Exists && facts.IsFolder && !Platform::Bundles().IsPackage(canonical);
}

void ResolveImportedFolder(ApplicationEntry& entry, const QVariantMap& record, const ImportLookups& lookups)
{
    // Replaces the general pin ID that ResolveWithIndex gave the entry.
    entry.StableID = QStringLiteral("folder:") + NewUniqueText();
    entry.IsFolder = true;
    entry.BundlePath = ImportRecordText(record, kImportPathKey);
    // Set from the recorded path first, so a missing folder still has a title. It is worked out
    // again once the real path is known.
    entry.Title = DisplayNameOf(entry.BundlePath, entry.BundlePath);
    const QString canonical = lookups.Canonical(entry.BundlePath);
    if (!IsImportedFolderTarget(canonical)) {
        entry.IsMissing = true;
        return;
    }
    entry.BundlePath = canonical;
    entry.Title = DisplayNameOf(canonical, canonical);
    entry.Bookmark = NewImportBookmarkText(canonical);
    if (entry.Bookmark.isEmpty()) {
        InvalidRecord(QStringLiteral("An imported folder could not be referenced safely: ") + entry.BundlePath);
    }
}

void ResolveImportedFile(ApplicationEntry& entry, const QVariantMap& record, const ImportLookups& lookups)
{
    entry.StableID = QStringLiteral("file:") + NewUniqueText();
    entry.IsFile = true;
    entry.BundlePath = ImportRecordText(record, kImportPathKey);
    entry.Title = DisplayNameOf(entry.BundlePath, entry.BundlePath);
    // The item itself, not what a link at its place leads to.
    const QString canonical = QFileInfo(entry.BundlePath).isSymLink() ? QString() : lookups.Canonical(entry.BundlePath);
    // The link test above looks at the last part of the path only. A file below a linked folder
    // can still be accepted, under its canonical path.
    if (!IsPinnedFileTarget(canonical)) {
        entry.IsMissing = true;
        return;
    }
    entry.BundlePath = canonical;
    entry.Title = PlainTitle(QFileInfo(canonical).fileName());
    entry.Bookmark = NewImportBookmarkText(canonical);
    if (entry.Bookmark.isEmpty()) {
        InvalidRecord(QStringLiteral("An imported file could not be referenced safely: ") + entry.BundlePath);
    }
}

// Expects a validated record: any kind other than separator, file or folder is treated as an
// application. Exclusions have no kind and are always applications.
ApplicationEntryRef ResolveWithIndex(const QVariantMap& record, bool exclusion, const ImportLookups& installed)
{
    auto entry = std::make_shared<ApplicationEntry>();
    // New for each call, so resolving a record twice gives entries with different IDs. Comparisons
    // therefore go by identity key, not by this ID.
    entry->StableID = (exclusion ? QStringLiteral("excluded:") : QStringLiteral("pin:")) + NewUniqueText();
    entry->IsPinned = !exclusion;
    entry->IsExcluded = exclusion;
    if (exclusion) {
        ResolveImportedApplication(*entry, record, installed);
        return entry;
    }
    const QString kind = ImportRecordText(record, kImportKindKey);
    // Returns before the label is read, as a separator's record holds nothing but its kind.
    if (kind == QStringLiteral("separator")) {
        entry->StableID = QStringLiteral("separator:") + NewUniqueText();
        entry->IsSeparator = true;
        entry->Title = QStringLiteral("Separator");
        return entry;
    }
    entry->CustomLabel = ImportRecordText(record, kImportLabelKey);
    if (kind == QStringLiteral("file")) {
        ResolveImportedFile(*entry, record, installed);
    } else if (kind == QStringLiteral("folder")) {
        ResolveImportedFolder(*entry, record, installed);
    } else {
        ResolveImportedApplication(*entry, record, installed);
    }
    return entry;
}

// Gives one entry for each record, in order, or raises. The keys, when asked for, line up with the
// entries because separators get a place as well.
ApplicationEntryList ResolveListWith(const QList<QVariantMap>& records, bool exclusions, const ImportLookups& installed,
                                     QStringList* keys = nullptr)
{
    ApplicationEntryList result;
    result.reserve(records.size());
    if (keys) {
        keys->clear();
        keys->reserve(records.size());
    }
    // Belongs to this one list, so the same application may be pinned and excluded in one import.
    ImportIdentitySet seen;
    seen.Reserve(records.size());
    for (const QVariantMap& record : records) {
        ApplicationEntryRef entry = ResolveWithIndex(record, exclusions, installed);
        const QString key = ImportIdentitySet::KeyOf(entry);
        if (keys) {
            keys->append(key);
        }
        // Validation has refused repeated written paths. This catches different paths that lead to
        // one item, such as /link/a and /real/a. Separators pass through here too, so the code
        // relies on their keys never counting as repeats.
        if (!seen.InsertNewKey(key)) {
            InvalidRecord(QStringLiteral(
                "Several imported paths resolve to the same pinned item. Edit the backup to keep one reference."));
        }
        result.append(entry);
    }
    return result;
}

} // namespace

bool ExactPortableKeys(const QVariantMap& record, const QStringList& keys)
{
    // The configuration file's own rule for a record's keys.
    return MenuConfigurationTransfer::HasExactKeys(record, keys);
}

// Raises if the key is absent, the value is not a string, or the text is too long or holds
// characters that cannot be stored. An empty text passes. The maximum is in code points: 200
// characters outside the basic plane take 400 UTF-16 units but still fit a limit of 256.
QString PortableText(const QVariantMap& record, const QString& key, qint64 maximum)
{
    const auto found = record.constFind(key);
    if (found == record.constEnd()) {
        InvalidRecord(QStringLiteral("An imported application record is incomplete."));
    }
    if (found->typeId() != QMetaType::QString) {
        InvalidRecord(QStringLiteral("An imported application field is not text."));
    }
    const QString text = found->toString();
    // No more code points than UTF-16 units: only a long text is counted.
    if ((text.size() > maximum && TextValues::CodePointCount(text) > maximum)
        || TextValues::HasUnstorableCharacter(text)) {
        InvalidRecord(QStringLiteral("An imported application field is too long or contains unsupported characters."));
    }
    return text;
}

// Stops at the first bad record, so a returned list has one record for each input record, in the
// same order. Callers pair the results by index. An empty list is valid and gives an empty one.
QList<QVariantMap> ValidatePortableRecords(const QVariantList& records, bool exclusions, bool allowItems)
{
    // Limits this list only; the sum of pins and exclusions is for the caller to check.
    if (records.size() > kImportItemLimit) {
        InvalidRecord(QStringLiteral("A configuration can contain at most 1,000 pins and exclusions combined."));
    }
    const QString suffix = Platform::Bundles().BundleSuffix();
    QList<QVariantMap> result;
    result.reserve(records.size());
    QSet<QString> seen;
    seen.reserve(records.size());
    for (const QVariant& element : records) {
        if (element.typeId() != QMetaType::QVariantMap) {
            InvalidRecord(QStringLiteral("An imported record is missing."));
        }
        const QVariantMap record = element.toMap();
        // Exclusions can name only applications, so they always need an identifier and the bundle
        // suffix.
        bool application = exclusions;
        QString kind;
        QString label;
        if (exclusions) {
            if (!ExactPortableKeys(record, kExclusionKeys)) {
                InvalidRecord(QStringLiteral("An imported exclusion has missing or unsupported fields."));
            }
        } else {
            kind = PortableText(record, kImportKindKey, 16);
            if (kind == QStringLiteral("separator")) {
                // The kind is known to be present, so a size of one proves that there is no other
                // key. Separators skip the path checks below and may repeat.
                if (record.size() != 1) {
                    InvalidRecord(QStringLiteral("An imported separator has unsupported fields."));
                }
                result.append(record); // exactly its kind, as checked
                continue;
            }
            if (kind == QStringLiteral("folder")) {
                if (!allowItems) {
                    InvalidRecord(QStringLiteral("Folder pins require a version 2 menu configuration."));
                }
                if (!ExactPortableKeys(record, kItemPinKeys)) {
                    InvalidRecord(QStringLiteral("An imported folder has missing or unsupported fields."));
                }
            } else if (kind == QStringLiteral("file")) {
                if (!allowItems) {
                    InvalidRecord(QStringLiteral("File pins require a version 2 menu configuration."));
                }
                if (!ExactPortableKeys(record, kItemPinKeys)) {
                    InvalidRecord(QStringLiteral("An imported file has missing or unsupported fields."));
                }
            } else if (kind == QStringLiteral("application")) {
                if (!ExactPortableKeys(record, kApplicationPinKeys)) {
                    InvalidRecord(QStringLiteral("An imported application pin has missing or unsupported fields."));
                }
                application = true;
            } else {
                InvalidRecord(QStringLiteral("An imported pin has an unsupported type."));
            }
            // The key is required for every pin other than a separator, but its text may be empty,
            // which means no label of its own.
            label = PortableText(record, kImportLabelKey, 256);
        }
        const QString written = PortableText(record, kImportPathKey, 4096);
        // The checks below use the normalized path, so two spellings that normalize to the same
        // path count as a repeat.
        const QString path = NormalizedImportPath(written);
        if (!path.startsWith(QLatin1Char('/'))) {
            InvalidRecord(QStringLiteral("An imported item must identify an absolute %1 path.")
                              .arg(PlatformWords::OperatingSystem()));
        }
        QString identifier;
        if (application) {
            identifier = PortableText(record, kImportIdentifierKey, 512);
            // If the platform gives no bundle suffix, every application record is refused here.
            if (suffix.isEmpty() || !path.endsWith(suffix, Qt::CaseInsensitive) || identifier.isEmpty()) {
                InvalidRecord(QStringLiteral("An imported application must identify the path of its ")
                              + PlatformWords::ApplicationBundle() + QStringLiteral(" and its ")
                              + PlatformWords::ApplicationId() + QLatin1Char('.'));
            }
            if (!exclusions && IsOwnImportIdentifier(identifier)) {
                InvalidRecord(QStringLiteral("Vantrel is already available from its own %1 and cannot be imported "
                                             "as a pinned application.")
                                  .arg(PlatformWords::MenuBarIcon()));
            }
        }
        // The set's size shows whether the path was new, which saves a separate lookup before the
        // insertion. Only paths are compared, so a folder pin and a file pin with the same path
        // also count as a repeat.
        const qsizetype seenBefore = seen.size();
        seen.insert(path);
        if (seen.size() == seenBefore) {
            InvalidRecord(QStringLiteral("The imported configuration repeats a pinned path in the same list."));
        }
        // An equal length is taken to mean that the path did not change. This holds only as long
        // as normalizing never alters a path while keeping its length.
        if (path.size() == written.size()) {
            result.append(record); // its keys were checked to be exactly these values'
            continue;
        }
        // Holds exactly the keys its kind requires, because the apply step validates these records
        // a second time and would refuse any other set.
        QVariantMap validated;
        if (!exclusions) {
            validated.insert(kImportKindKey, kind);
            validated.insert(kImportLabelKey, label);
        }
        if (application) {
            validated.insert(kImportIdentifierKey, identifier);
        }
        validated.insert(kImportPathKey, path);
        result.append(validated);
    }
    return result;
}

// Sets up its own lookups for a single record. For whole lists the functions below share one set
// among all records.
ApplicationEntryRef ResolvePortableRecord(const QVariantMap& record, bool exclusion)
{
    return ResolveWithIndex(record, exclusion, ImportLookups());
}

ApplicationEntryList ResolvePortableRecords(const QList<QVariantMap>& records, bool exclusions)
{
    // Returns before the lookups are made, so an empty list does not ask for the installed
    // applications.
    if (records.isEmpty()) {
        return ApplicationEntryList();
    }
    return ResolveListWith(records, exclusions, ImportLookups());
}

// The keys may be null when the caller needs only the entries. If the exclusions raise,
// resolvedPins has already been filled, so callers should pass lists they can discard.
void ResolvePortableLists(const QList<QVariantMap>& pins, const QList<QVariantMap>& exclusions,
                          ApplicationEntryList& resolvedPins, ApplicationEntryList& resolvedExclusions,
                          ImportIdentityKeys* keys)
{
    // One object for both lists, so canonical paths and the scan for linked applications are
    // worked out once for the whole import.
    const ImportLookups installed;
    resolvedPins = ResolveListWith(pins, false, installed, keys ? &keys->Pins : nullptr);
    resolvedExclusions = ResolveListWith(exclusions, true, installed, keys ? &keys->Exclusions : nullptr);
}

// A null entry or a separator matches nothing, not even itself. Titles and labels are ignored, so
// a renamed pin still counts as the same item, while a folder and a file at the same path do not
// match.
bool ExactImportIdentity(const ApplicationEntryRef& a, const ApplicationEntryRef& b)
{
    if (!a || !b || a->IsSeparator || b->IsSeparator) {
        return false;
    }
    return a->IsFolder == b->IsFolder && a->IsFile == b->IsFile && a->BundleIdentifier == b->BundleIdentifier
           && SamePath(NormalizedImportPath(a->BundlePath), NormalizedImportPath(b->BundlePath));
}

// Goes through the list one entry at a time and normalizes both paths at each comparison. The
// merge code uses ImportIdentitySet for its long lists. Null elements are passed over, and a null
// entry is never found.
bool ContainsImportIdentity(const ApplicationEntryList& list, const ApplicationEntryRef& entry)
{
    for (const ApplicationEntryRef& element : list) {
        if (ExactImportIdentity(element, entry)) {
            return true;
        }
    }
    return false;
}

} // namespace ApplicationCatalog

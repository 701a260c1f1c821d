/*
 * Turns a configuration document into a preview that can be looked at before importing, and
 * records in the shared state what the apply step later compares against. BuildImportPreview first
 * drops the earlier pending preview, loads the catalogue if needed, and turns exceptions into an
 * error text and a null result. BuildPreviewOrRaise validates and resolves the records, counts
 * them and writes a detail line for each one. It sets the new pending preview as its last step, so
 * a failure on the way leaves nothing that could be applied. ImportResolutionPlist supplies the
 * text by which both steps compare what the items resolved to.
 */
#include "catalog/CatalogImport.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ConfigImportPreview.h"
#include "catalog/ImportIdentitySet.h"
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "foundation/RuntimeException.h"

#include <exception>

namespace ApplicationCatalog {

namespace {

using Platform::PlistValue;

QString PreviewErrorText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

QVariantList AsRecordList(const QList<QVariantMap>& records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const QVariantMap& record : records) {
        list.append(record);
    }
    return list;
}

// Expects a loaded catalogue and no pending preview, as BuildImportPreview arranges. Every problem
// with the document is raised, not returned.
std::shared_ptr<ConfigImportPreview> BuildPreviewOrRaise(const std::shared_ptr<MenuConfigurationDocument>& document)
{
    ApplicationCatalogState& state = State();
    if (!document) {
        InvalidRecord(QStringLiteral("Choose a valid Vantrel configuration file."));
    }
    // Checked before the records, because the version decides which kinds of pin they may contain.
    if (document->FormatVersion != 1 && document->FormatVersion != 2) {
        InvalidRecord(QStringLiteral("This portable configuration version is not supported."));
    }
    // ValidatePortableRecords limits each list by itself, so 600 pins and 600 exclusions would
    // both pass there. Only this check sees the sum of 1,200.
    if (document->EntryCount() > kImportItemLimit) {
        InvalidRecord(QStringLiteral("A configuration can contain at most 1,000 pins and exclusions combined."));
    }
    // Version 1 may hold application pins and separators, and folder and file pins need version 2.
    // For exclusions the last argument changes nothing, since it is read only for pins.
    const QList<QVariantMap> pinRecords = ValidatePortableRecords(document->Pins, false, document->FormatVersion > 1);
    const QList<QVariantMap> exclusionRecords = ValidatePortableRecords(document->Exclusions, true, true);

    // The encoded text itself is only measured.
    const qint64 encoded = MenuConfigurationTransfer::EncodedSize(AsRecordList(pinRecords),
                                                                  AsRecordList(exclusionRecords));
    // A negative size means that encoding failed, and the reason is then in LastError.
    if (encoded < 0) {
        InvalidRecord(MenuConfigurationTransfer::LastError());
    }
    if (encoded > MenuConfigurationTransfer::kMaximumBytes) {
        InvalidRecord(QStringLiteral("A menu configuration file must be no larger than 1 MiB."));
    }

    ApplicationEntryList pins;
    ApplicationEntryList exclusions;
    ImportIdentityKeys keys;
    // Also hands back the identity keys, in the order of the entries, so that counting and merging
    // below need not make them again.
    ResolvePortableLists(pinRecords, exclusionRecords, pins, exclusions, &keys);

    PlistValue schema;
    PlistValue configuration;
    CaptureConfigurationPreferences(schema, configuration, true);
    try {
        // A saved configuration that cannot be written does not stop the preview. It marks the
        // menu read-only, which leaves Replace as the only way to apply it.
        ValidateWritableConfiguration(schema, configuration);
    } catch (const std::exception&) {
        state.mReadOnlyPrefs = true;
    }
    const PlistValue live = LiveConfigurationPlist();
    // Comes before the preview is made, because the preview takes its revision number from the
    // state.
    UpdateConfigurationRevision(live, schema, configuration);

    ApplicationEntryList unavailable;
    QStringList details;
    // Must be filled before the known items below are built from it, or pins that this same import
    // excludes would not be marked.
    state.mImportExclusions = CopyImportEntries(exclusions);
    qint64 pinCount = 0;
    qint64 folderCount = 0;
    qint64 separatorCount = 0;
    qint64 labelCount = 0;
    // One set for both lists, so a missing application that is both pinned and excluded under the
    // same key counts once.
    ImportIdentitySet unavailableSeen;
    unavailableSeen.Reserve(pins.size() + exclusions.size());
    const ImportKnownItems known{ImportIdentitySet(state.mPins), ImportIdentitySet(state.mExclusions),
                                 ImportIdentitySet(state.mImportExclusions)};
    const auto noteMissing = [&unavailable, &unavailableSeen](const ApplicationEntryRef& entry, const QString& key) {
        if (entry->IsMissing && unavailableSeen.InsertNewKey(key)) {
            unavailable.append(entry);
        }
    };
    for (qsizetype i = 0; i < pins.size(); ++i) {
        const ApplicationEntryRef& entry = pins.at(i);
        // Separators have no target that could be missing, so they are only counted.
        if (entry->IsSeparator) {
            ++separatorCount;
        } else {
            if (entry->IsFolder) {
                ++folderCount;
            } else {
                ++pinCount;
            }
            if (!entry->CustomLabel.isEmpty()) {
                ++labelCount;
            }
            noteMissing(entry, keys.Pins.at(i));
        }
        // Entry, record and key belong together by index: resolving gives one entry and one key
        // for each record, in order, or raises.
        details.append(ImportDetail(entry, pinRecords.at(i), false, known, keys.Pins.at(i)));
    }
    for (qsizetype i = 0; i < exclusions.size(); ++i) {
        noteMissing(exclusions.at(i), keys.Exclusions.at(i));
        details.append(ImportDetail(exclusions.at(i), exclusionRecords.at(i), true, known, keys.Exclusions.at(i)));
    }
    // Not an error, because Replace may still fit. Applying with merge checks the limit again and
    // refuses.
    if (MergedImportSize(pins, exclusions, keys) > kImportItemLimit) {
        details.append(QStringLiteral("Merge exceeds 1,000 total items and is unavailable. Replace can use this "
                                      "backup's items."));
    }
    if (state.mReadOnlyPrefs) {
        details.append(QStringLiteral(
            "The current saved menu is read-only. Only an explicit Replace can restore this validated backup."));
    }
    auto preview = std::make_shared<ConfigImportPreview>(state.mConfigRevision, pinCount, folderCount, separatorCount,
                                                         labelCount, exclusions.size(), unavailable.size(),
                                                         state.mReadOnlyPrefs, details);
    // The records are kept, not the resolved entries, since applying resolves them afresh and
    // compares the outcome with mImportResolution.
    state.mImportSourcePins = pinRecords;
    state.mImportSourceExclusions = exclusionRecords;
    state.mImportBaseLive = FrozenPlist(live);
    state.mImportBaseSchema = FrozenPlist(schema);
    state.mImportBaseEnvelope = FrozenPlist(configuration);
    state.mImportBaseReadOnly = state.mReadOnlyPrefs;
    state.mImportResolution = ImportResolutionPlist(pins, exclusions);
    // Set last: until this line BuildImportPreview has left it empty, so half-recorded values
    // cannot be applied.
    state.mPendingImport = preview;
    return preview;
}

} // namespace

std::shared_ptr<ConfigImportPreview> BuildImportPreview(const std::shared_ptr<MenuConfigurationDocument>& document)
{
    ApplicationCatalogState& state = State();
    state.LastError.clear();
    // Dropped before anything can fail, so a failed preview never leaves an older one ready to
    // apply.
    state.mPendingImport.reset();
    try {
        if (!state.mLoaded) {
            Load();
        }
        return BuildPreviewOrRaise(document);
    } catch (const std::exception& error) {
        Fail(QStringLiteral("The configuration could not be previewed. ") + PreviewErrorText(error));
        return nullptr;
    }
}

// An application pin labelled Work with the title Editor, found at its recorded path, reads
// "Application: Work [Editor] - /a/editor (Available)". The record supplies the path as it was
// written in the backup, the entry the path it resolved to.
QString ImportDetail(const ApplicationEntryRef& entry, const QVariantMap& record, bool exclusion,
                     const ImportKnownItems& known, const QString& key)
{
    if (entry->IsSeparator) {
        return QStringLiteral("Separator (Merge keeps separators only between newly added items)");
    }
    const QString prefix = exclusion         ? QStringLiteral("Exclude: ")
                           : entry->IsFolder ? QStringLiteral("Folder: ")
                           : entry->IsFile   ? QStringLiteral("File: ")
                                             : QStringLiteral("Application: ");
    // Written into one buffer: a preview has a line for each of up to 1,000 items.
    QString line;
    // The path counts twice because a reassociated item also shows its recorded path. The size is
    // only a hint, and longer notes still fit.
    line.reserve(prefix.size() + entry->CustomLabel.size() + entry->Title.size() + 2 * entry->BundlePath.size() + 96);
    line.append(prefix);
    if (!exclusion && !entry->CustomLabel.isEmpty()) {
        line.append(entry->CustomLabel).append(QLatin1String(" [")).append(entry->Title).append(QLatin1Char(']'));
    } else {
        line.append(entry->Title);
    }
    line.append(QLatin1String(" - ")).append(entry->BundlePath);
    const QString recorded = record.value(QStringLiteral("path")).toString();
    if (entry->IsMissing) {
        line.append(QLatin1String(" (Unavailable; reference retained)"));
    } else if (SamePath(NormalizedImportPath(entry->BundlePath), NormalizedImportPath(recorded))) {
        // Any other path counts as reassociated, whether a link led there or the application was
        // found elsewhere by its identifier.
        line.append(QLatin1String(" (Available)"));
    } else {
        line.append(QLatin1String(" (Reassociated from ")).append(recorded).append(QLatin1Char(')'));
    }
    if (exclusion) {
        if (known.Exclusions.ContainsKey(key)) {
            line += QStringLiteral(" (Already excluded; Merge keeps existing reference)");
        }
        return line;
    }
    if (known.Pins.ContainsKey(key)) {
        line += QStringLiteral(" (Already pinned; Merge keeps existing name and order)");
    }
    // Exclusions name applications, so folder and file pins are left out. Both the current and the
    // imported exclusions count, because a merge keeps both.
    if (!entry->IsFolder && !entry->IsFile
        && (known.Exclusions.ContainsKey(key) || known.ImportedExclusions.ContainsKey(key))) {
        line += QStringLiteral(" (Excluded in merged menu)");
    }
    return line;
}

// Titles, labels, bookmarks and stable IDs are left out. A stable ID is made new at each
// resolving, so with it two resolutions would never match.
PlistValue ImportResolutionPlist(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions)
{
    // Compared whole when the import is applied, so one text of what each
    // item resolved to: its kind and availability, then its path and
    // identifier, each after its length.
    QString text;
    qsizetype room = 0;
    for (const ApplicationEntryList* list : {&pins, &exclusions}) {
        for (const ApplicationEntryRef& entry : *list) {
            room += 3 + entry->BundlePath.size() + entry->BundleIdentifier.size();
        }
    }
    text.reserve(room);
    // An available application pin at /a/b with the identifier x.y gives a, A, a character with
    // value 4, /a/b, a character with value 3, x.y.
    const auto put = [&text](const ApplicationEntryRef& entry, char kind) {
        text.append(QLatin1Char(kind)).append(QLatin1Char(entry->IsMissing ? 'M' : 'A'));
        text.append(QChar(char16_t(entry->BundlePath.size()))).append(entry->BundlePath);
        text.append(QChar(char16_t(entry->BundleIdentifier.size()))).append(entry->BundleIdentifier);
    };
    for (const ApplicationEntryRef& entry : pins) {
        put(entry, entry->IsSeparator ? 's' : entry->IsFolder ? 'd' : entry->IsFile ? 'f' : 'a');
    }
    for (const ApplicationEntryRef& entry : exclusions) {
        // Exclusions have a letter of their own, so an application moved from one list to the
        // other changes the text.
        put(entry, 'x');
    }
    return PlistValue::FromString(text);
}

} // namespace ApplicationCatalog

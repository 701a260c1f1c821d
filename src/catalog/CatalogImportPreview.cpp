#include "catalog/CatalogImport.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ConfigImportPreview.h"
#include "catalog/ImportIdentitySet.h"
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "foundation/CoreFoundationExtension.h"
#include "foundation/GlobalMethodsExceptions.h"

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

std::shared_ptr<ConfigImportPreview> BuildPreviewOrRaise(const std::shared_ptr<MenuConfigurationDocument>& document)
{
    ApplicationCatalogState& state = State();
    if (!document) {
        InvalidRecord(QStringLiteral("Choose a valid Vantrel configuration file."));
    }
    if (document->FormatVersion != 1 && document->FormatVersion != 2) {
        InvalidRecord(QStringLiteral("This portable configuration version is not supported."));
    }
    if (document->EntryCount() > kImportItemLimit) {
        InvalidRecord(QStringLiteral("A configuration can contain at most 1,000 pins and exclusions combined."));
    }
    const QList<QVariantMap> pinRecords = ValidatePortableRecords(document->Pins, false, document->FormatVersion > 1);
    const QList<QVariantMap> exclusionRecords = ValidatePortableRecords(document->Exclusions, true, true);

    const QByteArray encoded = MenuConfigurationTransfer::Encode(AsRecordList(pinRecords),
                                                                 AsRecordList(exclusionRecords));
    if (encoded.isEmpty()) {
        InvalidRecord(MenuConfigurationTransfer::LastError());
    }
    if (encoded.size() > MenuConfigurationTransfer::kMaximumBytes) {
        InvalidRecord(QStringLiteral("A menu configuration file must be no larger than 1 MiB."));
    }

    ApplicationEntryList pins;
    ApplicationEntryList exclusions;
    ResolvePortableLists(pinRecords, exclusionRecords, pins, exclusions);

    PlistValue schema;
    PlistValue configuration;
    CaptureConfigurationPreferences(schema, configuration, true);
    try {
        ValidateWritableConfiguration(schema, configuration);
    } catch (const std::exception&) {
        state.mReadOnlyPrefs = true;
    }
    const PlistValue live = LiveConfigurationCF();
    UpdateConfigurationRevision(live, schema, configuration);

    ApplicationEntryList unavailable;
    QStringList details;
    state.mImportExclusions = CopyImportEntries(exclusions);
    qint64 pinCount = 0;
    qint64 folderCount = 0;
    qint64 separatorCount = 0;
    qint64 labelCount = 0;
    ImportIdentitySet unavailableSeen;
    const ImportKnownItems known{ImportIdentitySet(state.mPins), ImportIdentitySet(state.mExclusions),
                                 ImportIdentitySet(state.mImportExclusions)};
    const auto noteMissing = [&unavailable, &unavailableSeen](const ApplicationEntryRef& entry) {
        if (entry->IsMissing && !unavailableSeen.Contains(entry)) {
            unavailable.append(entry);
            unavailableSeen.Insert(entry);
        }
    };
    for (qsizetype i = 0; i < pins.size(); ++i) {
        const ApplicationEntryRef& entry = pins.at(i);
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
            noteMissing(entry);
        }
        details.append(ImportDetail(entry, pinRecords.at(i), false, known));
    }
    for (qsizetype i = 0; i < exclusions.size(); ++i) {
        noteMissing(exclusions.at(i));
        details.append(ImportDetail(exclusions.at(i), exclusionRecords.at(i), true, known));
    }
    if (MergeImportedPins(pins).size() + MergeImportedExclusions(exclusions).size() > kImportItemLimit) {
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
    state.mImportSourcePins = pinRecords;
    state.mImportSourceExclusions = exclusionRecords;
    state.mImportBaseLive = FrozenCF(live);
    state.mImportBaseSchema = FrozenCF(schema);
    state.mImportBaseEnvelope = FrozenCF(configuration);
    state.mImportBaseReadOnly = state.mReadOnlyPrefs;
    state.mImportResolution = ImportResolutionCF(pins, exclusions);
    state.mPendingImport = preview;
    return preview;
}

} // namespace

std::shared_ptr<ConfigImportPreview> BuildImportPreview(const std::shared_ptr<MenuConfigurationDocument>& document)
{
    ApplicationCatalogState& state = State();
    state.LastError.clear();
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

QString ImportDetail(const ApplicationEntryRef& entry, const QVariantMap& record, bool exclusion,
                     const ImportKnownItems& known)
{
    if (entry->IsSeparator) {
        return QStringLiteral("Separator (Merge keeps separators only between newly added items)");
    }
    QString name = entry->Title;
    if (!exclusion && !entry->CustomLabel.isEmpty()) {
        name = entry->CustomLabel + QStringLiteral(" [") + entry->Title + QLatin1Char(']');
    }
    const QString prefix = exclusion         ? QStringLiteral("Exclude: ")
                           : entry->IsFolder ? QStringLiteral("Folder: ")
                           : entry->IsFile   ? QStringLiteral("File: ")
                                             : QStringLiteral("Application: ");
    QString line = prefix + name + QStringLiteral(" - ") + entry->BundlePath;
    const QString recorded = record.value(QStringLiteral("path")).toString();
    if (entry->IsMissing) {
        line += QStringLiteral(" (Unavailable; reference retained)");
    } else if (SamePath(NormalizedImportPath(entry->BundlePath), NormalizedImportPath(recorded))) {
        line += QStringLiteral(" (Available)");
    } else {
        line += QStringLiteral(" (Reassociated from ") + recorded + QLatin1Char(')');
    }
    if (exclusion) {
        if (known.Exclusions.Contains(entry)) {
            line += QStringLiteral(" (Already excluded; Merge keeps existing reference)");
        }
        return line;
    }
    if (known.Pins.Contains(entry)) {
        line += QStringLiteral(" (Already pinned; Merge keeps existing name and order)");
    }
    if (!entry->IsFolder && !entry->IsFile
        && (known.Exclusions.Contains(entry) || known.ImportedExclusions.Contains(entry))) {
        line += QStringLiteral(" (Excluded in merged menu)");
    }
    return line;
}

PlistValue ImportResolutionCF(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions)
{
    QVariantList snapshot;
    snapshot.reserve(pins.size() + exclusions.size());
    for (const ApplicationEntryRef& entry : pins) {
        QVariantMap record;
        record.insert(QStringLiteral("separator"), entry->IsSeparator);
        record.insert(QStringLiteral("folder"), entry->IsFolder);
        record.insert(QStringLiteral("file"), entry->IsFile);
        record.insert(QStringLiteral("path"), entry->BundlePath);
        record.insert(QStringLiteral("bundleID"), entry->BundleIdentifier);
        record.insert(QStringLiteral("missing"), entry->IsMissing);
        snapshot.append(record);
    }
    for (const ApplicationEntryRef& entry : exclusions) {
        QVariantMap record;
        record.insert(QStringLiteral("excluded"), true);
        record.insert(QStringLiteral("path"), entry->BundlePath);
        record.insert(QStringLiteral("bundleID"), entry->BundleIdentifier);
        record.insert(QStringLiteral("missing"), entry->IsMissing);
        snapshot.append(record);
    }
    const PlistValue value = CoreFoundationExtension::ValueAsCFBVK(snapshot);
    if (value.IsNil()) {
        InvalidRecord(QStringLiteral("The imported application references could not be inspected safely."));
    }
    return FrozenCF(value);
}

} // namespace ApplicationCatalog

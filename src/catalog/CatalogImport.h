#pragma once

// The catalogue's side of a configuration import: its own check of the
// imported records, their resolution against this desktop, the one pending
// preview and Merge or Replace. Main thread only.
#include "catalog/ApplicationEntry.h"
#include "catalog/ImportIdentitySet.h"
#include "platform/PlistValue.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class ConfigImportPreview;
class MenuConfigurationDocument;

namespace ApplicationCatalog {

inline constexpr qint64 kImportItemLimit = 1000;

// The records checked by the catalogue's own rules, paths without trailing
// slashes; raises InvalidArgumentException at the first fault.
QList<QVariantMap> ValidatePortableRecords(const QVariantList& records, bool exclusions, bool allowItems);
bool ExactPortableKeys(const QVariantMap& record, const QStringList& keys);
QString PortableText(const QVariantMap& record, const QString& key, qint64 maximum);

// New entries for checked records; what is not found is kept as a missing
// placeholder. Raises when two records come to name one item.
ApplicationEntryRef ResolvePortableRecord(const QVariantMap& record, bool exclusion);
ApplicationEntryList ResolvePortableRecords(const QList<QVariantMap>& records, bool exclusions);
// Both lists of one import, against one look at the installed applications.
// Each item's identity key (ImportIdentitySet::KeyOf) is made once; a caller
// that looks items up again can have the keys, in list order.
struct ImportIdentityKeys {
    QStringList Pins;
    QStringList Exclusions;
};
void ResolvePortableLists(const QList<QVariantMap>& pins, const QList<QVariantMap>& exclusions,
                          ApplicationEntryList& resolvedPins, ApplicationEntryList& resolvedExclusions,
                          ImportIdentityKeys* keys = nullptr);
bool ExactImportIdentity(const ApplicationEntryRef& a, const ApplicationEntryRef& b);
bool ContainsImportIdentity(const ApplicationEntryList& list, const ApplicationEntryRef& entry);

// The preview becomes the one pending import; null with LastError set.
std::shared_ptr<ConfigImportPreview> BuildImportPreview(const std::shared_ptr<MenuConfigurationDocument>& document);
// What the menu holds now, for the notes on each detail line.
struct ImportKnownItems {
    ImportIdentitySet Pins;
    ImportIdentitySet Exclusions;
    ImportIdentitySet ImportedExclusions;
};
// key is the entry's ImportIdentitySet::KeyOf.
QString ImportDetail(const ApplicationEntryRef& entry, const QVariantMap& record, bool exclusion,
                     const ImportKnownItems& known, const QString& key);
// What each item resolved to; equal for two resolutions that agree.
Platform::PlistValue ImportResolutionPlist(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions);

ApplicationEntryList CopyImportEntries(const ApplicationEntryList& entries);
ApplicationEntryList MergeImportedPins(const ApplicationEntryList& imported);
ApplicationEntryList MergeImportedExclusions(const ApplicationEntryList& imported);
// The number of items Merge would leave, without making them.
qint64 MergedImportSize(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions,
                        const ImportIdentityKeys& keys);
// Saves the pending preview as Replace or Merge once nothing it was built on
// has changed; false with LastError set.
bool ApplyImportPreview(const std::shared_ptr<ConfigImportPreview>& preview, bool replace);

} // namespace ApplicationCatalog

#pragma once

#include "catalog/ApplicationEntry.h"
#include "core/PreferenceKeys.h"
#include "platform/BundleInspector.h"
#include "platform/PlistValue.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace Platform {
class RunningApplication;
}

// The one owner of application entries: the user's pins and exclusions, the
// saved menu in the preferences, the running applications, and the snapshot
// that menus and windows show. Main thread only, except ResolvePinnedFolder.
//
// Operations that report by result leave one sentence for the user in
// LastError; items are named by paths (an empty path stands for no item).
namespace ApplicationCatalog {

// ---- State and lifecycle ----------------------------------------------------
QString LastError();
void SetLastError(const QString& sentence);
// Raised by 1 at every change of content and every workspace event.
qint64 Revision();

// Loads the saved menu when it is not loaded yet and starts observing the
// workspace.
void Initialize();
// Stops observing and cancels the pending checks; the lists stay.
void Shutdown();
void NoteWorkspaceChange();
// Leaves the sentence in LastError and in the debug log.
void Fail(const QString& message);
// Raises InvalidArgumentException with the message.
[[noreturn]] void InvalidRecord(const QString& message);
// A new text that no other identifier of this run holds.
QString NewUniqueText();

// ---- Bundle files and paths -------------------------------------------------
// The application bundle of a stored pin or exclusion record, through its
// bookmark, else its path; refreshes the title, path and bookmark of pins and
// exclusion records. Empty when not found.
QString ResolveFile(const ApplicationEntryRef& entry);
// The same search without changes to the entry, with an exact identifier.
QString ResolveInfoFile(const ApplicationEntryRef& entry);
bool IsApplicationBundle(const QString& file);
std::optional<Platform::BundleInfo> EligibleBundleMetadata(const QString& file);
// Whether what the desktop knows of a bundle names an application a person can pin.
bool IsEligibleBundleMetadata(const Platform::BundleInfo& bundle);
std::optional<Platform::BundleInfo> ReadBundleMetadata(const QString& file);
std::optional<Platform::BundleInfo> BundleForFile(const QString& file);
// The bundle's display name, else the file's; without the bundle suffix and
// made fit for one menu line.
QString BundleTitle(const Platform::BundleInfo& bundle, const QString& file);
// The existing item with the symbolic links of its path resolved; empty when
// it does not exist.
QString CanonicalFile(const QString& file);
QString FileForBundleURL(const QString& url);
QString PathForURL(const QString& url);
// Exact comparison; an empty first path never matches.
bool SamePath(const QString& a, const QString& b);
// An outside name made fit for a menu line: control characters become
// blanks and it is cut to the label length.
QString PlainTitle(const QString& text);

// ---- Running applications ---------------------------------------------------
ApplicationEntryRef EntryForRunning(const std::shared_ptr<Platform::RunningApplication>& application);
void ApplyRunningState(const ApplicationEntryRef& pin, const ApplicationEntryRef& running);
// Launch date as "seconds.micro" ("12.500000"); empty when unknown.
QString LaunchTokenFor(const std::shared_ptr<Platform::RunningApplication>& application);
QString BundleURLForRunning(const std::shared_ptr<Platform::RunningApplication>& application);

// ---- Saved-menu records -----------------------------------------------------
inline constexpr int kLabelMaxLength = 256;
ApplicationEntryList DecodeRecords(const QVariant& value, bool exclusions, bool fileKinds);
// One record of such a list; seen holds the case-folded identities before it
// and gets its own.
ApplicationEntryRef DecodeRecord(const QVariantMap& record, bool exclusions, bool fileKinds, QSet<QString>& seen);
QVariantList EncodeRecords(const ApplicationEntryList& entries);
QString StoredRecordText(const QVariantMap& record, const QString& key, const QString& fallback, bool required);
bool ValidLabel(const QString& label);
double StoredSchemaVersion();
bool CanEditConfiguration();

// ---- Saved-menu persistence -------------------------------------------------
inline const QString& kSchemaKey = PreferenceKeys::ApplicationMenuSchemaVersion.Name;
inline const QString& kConfigurationKey = PreferenceKeys::ApplicationMenuConfigurationV2.Name;
inline constexpr double kSchemaVersion = 3;

void Load();
void Save();
bool PersistConfiguration(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions, bool override,
                          const Platform::PlistValue& expectedSchema, const Platform::PlistValue& expectedConfiguration,
                          bool checkExpected);
QVariantMap ConfigurationDictionary(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions,
                                    double schema);
Platform::PlistValue LiveConfigurationPlist();
void CaptureConfigurationPreferences(Platform::PlistValue& schema, Platform::PlistValue& configuration,
                                     bool synchronize);
void ValidateWritableConfiguration(const Platform::PlistValue& schema, const Platform::PlistValue& configuration);
bool RestoreConfigurationPreferences(const Platform::PlistValue& schema, const Platform::PlistValue& configuration);
void UpdateConfigurationRevision(const Platform::PlistValue& live, const Platform::PlistValue& schema,
                                 const Platform::PlistValue& configuration);
quint64 ConfigRevision();
Platform::PlistValue FrozenPlist(const Platform::PlistValue& value);
// Equality as the stored values mean it: numbers by value, whatever their kind.
bool SamePlist(const Platform::PlistValue& a, const Platform::PlistValue& b);

// ---- Snapshot ----------------------------------------------------------------
// Pins (merged with their running instances), then the unpinned running
// applications by title, then the excluded applications without a row.
ApplicationEntryList Snapshot(bool includeExcluded);
ApplicationEntryList FilterSnapshot(const ApplicationEntryList& rows, bool includeExcluded);
ApplicationEntryList CachedCatalogRows();
void ApplyPinnedLabel(const ApplicationEntryRef& entry);

// ---- Pin editing --------------------------------------------------------------
bool AddPin(const QString& path);
void RemovePin(const QString& stableID);
QString AddSeparator();
void RenamePin(const QString& stableID, const QString& label);
bool ReorderPins(const QStringList& stableIDs);
bool RemovePins(const QStringList& stableIDs);

// ---- Exclusions ----------------------------------------------------------------
bool SameApplication(const ApplicationEntryRef& a, const ApplicationEntryRef& b);
bool IsExcludedApplication(const ApplicationEntryRef& entry);
void RemoveMatchingExclusions(const ApplicationEntryRef& entry);
void SetExcluded(const ApplicationEntryRef& entry, bool exclude);
bool SetExcludedApplications(const ApplicationEntryList& entries, bool exclude);

// ---- Folder pins ---------------------------------------------------------------
bool IsPinnedFolderTarget(const QString& file);
bool AddFolder(const QString& path);
// Safe on any thread for an entry of the caller's own.
QString ResolvePinnedFolder(const ApplicationEntryRef& entry);
bool IsFolderPinCurrent(const QString& stableID);
bool IsFolderPinCurrentIdentity(const ApplicationEntryRef& entry);
bool AcceptFolderResolution(const ApplicationEntryRef& pin, const ApplicationEntryRef& resolved);
ApplicationEntryRef FolderSnapshotRow(const ApplicationEntryRef& pin);
void PerformFolderAction(const QString& action, const ApplicationEntryRef& entry);

// ---- File pins -----------------------------------------------------------------
bool IsPinnedFileTarget(const QString& file);
bool AddFile(const QString& path);
QString ResolvePinnedFile(const ApplicationEntryRef& entry);
bool IsFilePinCurrentIdentity(const ApplicationEntryRef& entry);
ApplicationEntryRef FileSnapshotRow(const ApplicationEntryRef& pin);
void PerformFileAction(const QString& action, const ApplicationEntryRef& entry);

// The path without trailing "/" (a lone "/" stays).
QString NormalizedImportPath(const QString& path);

} // namespace ApplicationCatalog

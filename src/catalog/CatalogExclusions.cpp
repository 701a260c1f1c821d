/*
 * Maintains the list of applications left out of the running applications menu: it tests entries
 * against the list, adds records and removes matches. A record matches by stable ID or by bundle
 * identifier and path together, though the plain exclusion test uses only the latter. SetExcluded
 * edits the shared list and then saves, while SetExcludedApplications prepares a copy and swaps it
 * in once it has been persisted. Both raise Revision after an edit.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "platform/FileBookmarks.h"

namespace ApplicationCatalog {

namespace {

bool IsPlainApplication(const ApplicationEntryRef& entry)
{
    // The entry must not be null; callers test that first.
    return !entry->IsSeparator && !entry->IsFolder && !entry->IsFile;
}

bool SameStableID(const ApplicationEntryRef& a, const ApplicationEntryRef& b)
{
    return a->StableID.compare(b->StableID, Qt::CaseInsensitive) == 0;
}

// A new exclusion record for the entry's application, with a fresh bookmark
// when its bundle is found.
ApplicationEntryRef MakeExclusionRecord(const ApplicationEntryRef& entry)
{
    // Works on a copy, so the caller's entry keeps its running state, label and ID.
    ApplicationEntryRef record = entry->Copy();
    record->StableID = QStringLiteral("excluded:") + NewUniqueText();
    // Must be set before ResolveFile below, which refreshes title, path and bookmark only for
    // pinned or excluded entries.
    record->IsExcluded = true;
    record->IsPinned = false;
    record->IsRunning = false;
    record->IsActive = false;
    record->IsHidden = false;
    record->ProcessID = 0;
    record->LaunchToken.clear();
    record->NativeApplication.reset();
    record->CustomLabel.clear();
    const QString bundle = ResolveFile(record);
    // Without a found bundle the record is still returned, with the path and bookmark copied from
    // the entry.
    if (!bundle.isEmpty()) {
        Platform::BookmarkError error;
        const QByteArray data = Platform::Bookmarks().Create(bundle, error);
        if (!data.isEmpty()) {
            record->Bookmark = QString::fromLatin1(data.toBase64());
        }
    }
    return record;
}

} // namespace

bool SameApplication(const ApplicationEntryRef& a, const ApplicationEntryRef& b)
{
    if (!a || !b || !IsPlainApplication(a) || !IsPlainApplication(b)) {
        return false;
    }
    // Both parts must agree, so a second copy of an application in another folder counts as a
    // different one. Identifiers ignore case; paths do not, and empty paths never match.
    return a->BundleIdentifier.compare(b->BundleIdentifier, Qt::CaseInsensitive) == 0
           && SamePath(a->BundlePath, b->BundlePath);
}

bool IsExcludedApplication(const ApplicationEntryRef& entry)
{
    if (!entry || entry->IsSeparator) {
        return false;
    }
    for (const ApplicationEntryRef& record : State().mExclusions) {
        // Called for its side effect: it brings the record's path up to date, so an application
        // that moved after being excluded can still match. A record that does not resolve is
        // compared by its old path.
        ResolveFile(record);
        if (SameApplication(record, entry)) {
            return true;
        }
    }
    return false;
}

void RemoveMatchingExclusions(const ApplicationEntryRef& entry)
{
    if (!entry) {
        return;
    }
    ApplicationEntryList& exclusions = State().mExclusions;
    // Runs backwards so that a removal does not shift the records still to be visited.
    for (qsizetype i = exclusions.size() - 1; i >= 0; --i) {
        const ApplicationEntryRef record = exclusions.at(i);
        ResolveFile(record);
        if (SameStableID(record, entry) || SameApplication(record, entry)) {
            exclusions.removeAt(i);
        }
    }
}

void SetExcluded(const ApplicationEntryRef& entry, bool exclude)
{
    if (!CanEditConfiguration() || !entry) {
        return;
    }
    ApplicationCatalogState& state = State();
    if (!IsPlainApplication(entry)) {
        Fail(QStringLiteral("Only applications can be excluded from the running applications menu."));
        return;
    }
    if (!exclude) {
        RemoveMatchingExclusions(entry);
        Save();
        ++state.Revision;
        return;
    }
    if (IsExcludedApplication(entry)) {
        return;
    }
    // Later matching needs both an absolute path and an identifier, so an entry lacking either is
    // refused.
    if (!entry->BundlePath.startsWith(QLatin1Char('/')) || entry->BundleIdentifier.isEmpty()) {
        Fail(QStringLiteral("The application reference is unavailable. Reopen the menu and try again."));
        return;
    }
    state.mExclusions.append(MakeExclusionRecord(entry));
    Save();
    ++state.Revision;
}

bool SetExcludedApplications(const ApplicationEntryList& entries, bool exclude)
{
    if (!CanEditConfiguration()) {
        return false;
    }
    if (entries.isEmpty()) {
        return true;
    }
    ApplicationCatalogState& state = State();
    // Edits go to this copy until the save succeeds. An unusable entry anywhere in the batch, or a
    // failed save, therefore leaves the shared list as it was.
    ApplicationEntryList working;
    for (const ApplicationEntryRef& record : state.mExclusions) {
        working.append(record->Copy());
    }
    bool changed = false;
    for (const ApplicationEntryRef& entry : entries) {
        if (!entry) {
            Fail(QStringLiteral("An application reference is unavailable. Select the current applications again."));
            return false;
        }
        if (!IsPlainApplication(entry) || entry->BundleIdentifier.isEmpty()
            || !entry->BundlePath.startsWith(QLatin1Char('/'))) {
            Fail(QStringLiteral("Only available application references can be excluded or restored."));
            return false;
        }
        bool matched = false;
        // The search includes records appended earlier in this batch, so an application listed
        // twice under its resolved path gets one record.
        for (qsizetype i = working.size() - 1; i >= 0; --i) {
            const ApplicationEntryRef& record = working.at(i);
            if (SameStableID(record, entry) || SameApplication(record, entry)) {
                matched = true;
                if (!exclude) {
                    working.removeAt(i);
                    changed = true;
                }
            }
        }
        if (exclude && !matched) {
            working.append(MakeExclusionRecord(entry));
            changed = true;
        }
    }
    // Already in the wanted state: this is a success, without a save or a new Revision.
    if (!changed) {
        return true;
    }
    if (!PersistConfiguration(state.mPins, working, false, Platform::PlistValue(), Platform::PlistValue(), false)) {
        return false;
    }
    state.mExclusions = working;
    ++state.Revision;
    return true;
}

} // namespace ApplicationCatalog

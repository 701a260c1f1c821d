/*
 * Pins folders, finds them again and opens or reveals them through the shared pinned item actions.
 * AddFolder canonicalises a chosen path before storing it, and ResolvePinnedFolder refreshes
 * whichever entry it is given. AcceptFolderResolution carries a result held in a separate entry
 * back into the stored pin, provided that pin has not changed meanwhile. The functions that read
 * the pin list directly refuse to answer before loading and during shutdown.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "catalog/CatalogPinnedItems.h"
#include "platform/BundleInspector.h"
#include "platform/FileBookmarks.h"

#include <QFileInfo>

namespace ApplicationCatalog {

namespace {

bool IsFolderPin(const ApplicationEntryRef& entry)
{
    return entry && entry->IsFolder && !entry->IsSeparator;
}

} // namespace

bool IsPinnedFolderTarget(const QString& file)
{
    if (file.isEmpty()) {
        return false;
    }
    const QFileInfo item(file);
    // exists() and isDir() follow links, so a link to a folder passes; ResolvePinnedFolder tests
    // for links itself.
    return item.exists() && item.isDir() && !Platform::Bundles().IsPackage(file);
}

bool AddFolder(const QString& path)
{
    if (!CanEditConfiguration()) {
        return false;
    }
    try {
        // Links are resolved first, so choosing a link to a folder pins the folder it leads to. An
        // empty or missing path gives empty text, which the next test refuses.
        const QString canonical = CanonicalFile(path);
        if (!IsPinnedFolderTarget(canonical)) {
            Fail(QStringLiteral("Choose a folder rather than an application, document or package."));
            return false;
        }
        return AppendItemPin(canonical, true, DisplayNameOf(canonical, canonical),
                             QStringLiteral("The folder reference could not be saved. Choose an available local "
                                            "folder and try again."));
    } catch (const std::exception& error) {
        Fail(QStringLiteral("The folder could not be added. ") + ExceptionText(error));
        return false;
    }
}

QString ResolvePinnedFolder(const ApplicationEntryRef& entry)
{
    if (!IsFolderPin(entry)) {
        return QString();
    }
    try {
        bool stale = false;
        QString file = FindPinnedItem(*entry, stale);
        if (file.isEmpty()) {
            return QString();
        }
        // The pin names the folder itself, never a link to one.
        if (QFileInfo(file).isSymLink() || Platform::Bundles().IsPackage(file)) {
            return QString();
        }
        // Links higher up the path are still resolved here; only the last part may not be one.
        file = CanonicalFile(file);
        if (!IsPinnedFolderTarget(file)) {
            return QString();
        }
        entry->Title = DisplayNameOf(file, file);
        // If the reference cannot be renewed, the folder counts as unresolved and IsMissing is not
        // cleared.
        if (!RenewPinnedReference(*entry, file, stale)) {
            return QString();
        }
        entry->IsMissing = false;
        return file;
    } catch (const std::exception&) {
        return QString();
    }
}

bool IsFolderPinCurrent(const QString& stableID)
{
    const ApplicationCatalogState& state = State();
    if (state.mShuttingDown || !state.mLoaded) {
        return false;
    }
    for (const ApplicationEntryRef& pin : state.mPins) {
        // Compares the ID alone; a pin whose path or bookmark has changed still counts as current.
        if (pin->IsFolder && pin->StableID == stableID) {
            return true;
        }
    }
    return false;
}

bool IsFolderPinCurrentIdentity(const ApplicationEntryRef& entry)
{
    return IsCurrentItemPin(entry, IsFolderPin);
}

// Here pin holds the values the resolution started from and resolved holds its outcome. The
// outcome is stored only if the stored pin still has the path and bookmark of pin. With pin at
// "/a" and resolved at "/b", a stored "/a" becomes "/b", but one changed to "/c" in the meantime
// stays and the call returns false.
bool AcceptFolderResolution(const ApplicationEntryRef& pin, const ApplicationEntryRef& resolved)
{
    ApplicationCatalogState& state = State();
    if (state.mShuttingDown || !state.mLoaded || !pin || !resolved) {
        return false;
    }
    if (!pin->IsFolder || !resolved->IsFolder || pin->IsSeparator || resolved->IsSeparator
        || pin->StableID != resolved->StableID) {
        return false;
    }
    // A usable outcome has an absolute path and a bookmark, and no bundle identifier.
    if (!resolved->BundleIdentifier.isEmpty() || !resolved->BundlePath.startsWith(QLatin1Char('/'))
        || resolved->Bookmark.isEmpty()) {
        return false;
    }
    for (const ApplicationEntryRef& stored : state.mPins) {
        if (!stored->IsFolder || stored->StableID != pin->StableID) {
            continue;
        }
        // SamePath is false for two empty paths, so a stored pin without a path does not accept an
        // outcome.
        if (!SamePath(stored->BundlePath, pin->BundlePath) || stored->Bookmark != pin->Bookmark) {
            return false;
        }
        // An outcome equal to what is stored is accepted without raising Revision, unless the pin
        // was marked missing.
        if (stored->IsMissing || !SamePath(stored->BundlePath, resolved->BundlePath)
            || stored->Bookmark != resolved->Bookmark || stored->Title != resolved->Title) {
            stored->BundlePath = resolved->BundlePath;
            stored->Bookmark = resolved->Bookmark;
            stored->Title = resolved->Title;
            stored->IsMissing = false;
            ++state.Revision;
        }
        // True means the stored pin now agrees with the outcome. The change is in memory only;
        // this function does not save it.
        return true;
    }
    return false;
}

ApplicationEntryRef FolderSnapshotRow(const ApplicationEntryRef& pin)
{
    return PinnedItemRow(pin);
}

void PerformFolderAction(const QString& action, const ApplicationEntryRef& entry)
{
    PinnedItemActions folder;
    folder.Resolve = [](const ApplicationEntryRef& pin, QString& why) {
        const QString path = ResolvePinnedFolder(pin);
        if (path.isEmpty()) {
            // One message covers every failure, since ResolvePinnedFolder returns the same empty
            // path for a missing folder, a link or package in its place, and a reference that
            // could not be renewed.
            why = QStringLiteral("This folder is unavailable. Reconnect its drive or choose it again.");
        }
        return path;
    };
    folder.RevealFailed = QStringLiteral("The folder could not be shown in the file manager.");
    folder.OpenFailed = QStringLiteral("The folder could not be opened in the file manager.");
    folder.NoSuchAction = QStringLiteral("This application action is unavailable for a folder.");
    folder.ActionFailed = QStringLiteral("The folder action could not be completed. ");
    PerformPinnedItemAction(action, entry, folder);
}

} // namespace ApplicationCatalog

/*
 * Pins files and documents, and finds and acts on them later. A chosen path is first sorted into
 * application, folder or file, and the first two are handed to AddPin and AddFolder.
 * ResolvePinnedFile finds a pinned item again and refreshes the entry in place. PerformFileAction
 * surrounds that with checks that the pin is still current, and leaves the action itself to the
 * shared pinned item code.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "catalog/CatalogPinnedItems.h"
#include "platform/BundleInspector.h"
#include "platform/FileBookmarks.h"
#include "platform/Workspace.h"

#include <QFileInfo>

namespace ApplicationCatalog {

namespace {

const QString kFileUnavailable = QStringLiteral("This file is unavailable. Reconnect its drive or choose it again.");

bool IsFilePin(const ApplicationEntryRef& entry)
{
    return entry && entry->IsFile && !entry->IsFolder && !entry->IsSeparator;
}

bool PinFile(const QString& path)
{
    const QFileInfo chosen(path);
    if (path.isEmpty() || !chosen.exists()) {
        Fail(kFileUnavailable);
        return false;
    }
    // Must come before CanonicalFile, which would replace the link by its target and hide it from
    // this test.
    if (chosen.isSymLink()) {
        Fail(QStringLiteral("Choose the original file, application or folder rather than a symbolic link to it."));
        return false;
    }
    const QString canonical = CanonicalFile(path);
    if (canonical.isEmpty()) {
        // Gone since it was chosen: still say why nothing was pinned.
        Fail(kFileUnavailable);
        return false;
    }
    // Bundle form is tested before the folder test because a bundle can itself be a directory. A
    // directory that is a package but has no bundle form goes on to be pinned as a file.
    if (Platform::Bundles().HasBundleForm(canonical)) {
        return AddPin(canonical);
    }
    if (QFileInfo(canonical).isDir() && !Platform::Bundles().IsPackage(canonical)) {
        return AddFolder(canonical);
    }
    if (!IsPinnedFileTarget(canonical)) {
        Fail(QStringLiteral("Choose an available file or document."));
        return false;
    }
    return AppendItemPin(canonical, false, DisplayNameOf(canonical, QFileInfo(canonical).fileName()),
                         QStringLiteral(
                             "The file reference could not be saved. Choose an available local file and try again."));
}

} // namespace

bool IsPinnedFileTarget(const QString& file)
{
    if (file.isEmpty()) {
        return false;
    }
    const QFileInfo item(file);
    if (!item.exists() || item.isSymLink()) {
        return false;
    }
    if (Platform::Bundles().HasBundleForm(file)) {
        return false; // applications are pinned as applications
    }
    // A package directory counts as one document; a plain directory does not and belongs to
    // AddFolder.
    return !item.isDir() || Platform::Bundles().IsPackage(file);
}

bool AddFile(const QString& path)
{
    if (!CanEditConfiguration()) {
        return false;
    }
    try {
        return PinFile(path);
    } catch (const std::exception& error) {
        Fail(QStringLiteral("The file could not be added. ") + ExceptionText(error));
        return false;
    }
}

QString ResolvePinnedFile(const ApplicationEntryRef& entry)
{
    if (!IsFilePin(entry)) {
        return QString();
    }
    try {
        bool stale = false;
        QString file = FindPinnedItem(*entry, stale);
        // Tested on the item as found, because CanonicalFile would turn a link into its target and
        // a link is not accepted. The second test covers the canonical path, which is the one used
        // from there on.
        if (!IsPinnedFileTarget(file)) {
            return QString();
        }
        file = CanonicalFile(file);
        if (!IsPinnedFileTarget(file)) {
            return QString();
        }
        entry->Title = DisplayNameOf(file, QFileInfo(file).fileName());
        // A reference that cannot be renewed counts as unresolved, and IsMissing then keeps its
        // earlier value.
        if (!RenewPinnedReference(*entry, file, stale)) {
            return QString();
        }
        entry->IsMissing = false;
        return file;
    } catch (const std::exception&) {
        // Nothing is reported here; the empty result is the only sign, and PerformFileAction
        // supplies the message.
        return QString();
    }
}

bool IsFilePinCurrentIdentity(const ApplicationEntryRef& entry)
{
    return IsCurrentItemPin(entry, IsFilePin);
}

ApplicationEntryRef FileSnapshotRow(const ApplicationEntryRef& pin)
{
    return PinnedItemRow(pin);
}

void PerformFileAction(const QString& action, const ApplicationEntryRef& entry)
{
    // A null entry skips this test and goes on to PerformPinnedItemAction.
    if (entry && !IsFilePinCurrentIdentity(entry)) {
        Fail(QStringLiteral("This saved file reference changed. Open Vantrel again and select its current item."));
        return;
    }
    PinnedItemActions file;
    file.Resolve = [](const ApplicationEntryRef& pin, QString& why) {
        // ResolvePinnedFile can rewrite the title and reference of the pin itself, so the identity
        // test below needs the values from before.
        const ApplicationEntryRef before = pin->Copy();
        const QString path = ResolvePinnedFile(pin);
        if (path.isEmpty()) {
            why = kFileUnavailable;
            return QString();
        }
        // Repeats the test made at the start of the action, in case the pin was changed or removed
        // while it was being resolved.
        if (!IsFilePinCurrentIdentity(before)) {
            why = QStringLiteral("This file is no longer pinned. Open Vantrel again.");
            return QString();
        }
        return path;
    };
    file.RevealFailed = QStringLiteral("The file could not be shown in the file manager.");
    file.OpenFailed = QStringLiteral("The file could not be opened with its default application.");
    file.NoSuchAction = QStringLiteral("This application action is unavailable for a file.");
    file.ActionFailed = QStringLiteral("The file action could not be completed. ");
    PerformPinnedItemAction(action, entry, file);
}

} // namespace ApplicationCatalog

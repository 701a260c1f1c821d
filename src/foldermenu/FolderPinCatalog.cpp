/*
 * Keeps the saved folder pins in memory and compares menu entries and worker results with them. A
 * resolution first works on an entry of its own through ResolvePinnedFolder, and its outcome
 * reaches the saved pin only through AcceptFolderResolution, which refuses it if the pin has
 * changed since.
 */
#include "foldermenu/FolderPinCatalog.h"

#include "platform/FolderAccess.h"

#include <QFileInfo>

namespace FolderPinCatalog {

namespace {

QList<std::shared_ptr<ApplicationEntry>>& Pins()
{
    static QList<std::shared_ptr<ApplicationEntry>> pins;
    return pins;
}

bool IsFolderPin(const std::shared_ptr<ApplicationEntry>& entry)
{
    return entry && entry->IsFolder && !entry->IsSeparator;
}

// With duplicate identifiers the first pin in the list wins, and a later one is never reached.
std::shared_ptr<ApplicationEntry> SavedPin(const QString& stableID)
{
    for (const auto& pin : Pins()) {
        if (IsFolderPin(pin) && pin->StableID == stableID) {
            return pin;
        }
    }
    return nullptr;
}

} // namespace

bool IsFolderPinCurrent(const QString& stableID)
{
    return SavedPin(stableID) != nullptr;
}

bool IsFolderPinCurrentIdentity(const std::shared_ptr<ApplicationEntry>& entry)
{
    if (!IsFolderPin(entry)) {
        return false;
    }
    const auto pin = SavedPin(entry->StableID);
    return pin && pin->BundlePath == entry->BundlePath && pin->Bookmark == entry->Bookmark;
}

bool AcceptFolderResolution(const std::shared_ptr<ApplicationEntry>& pin,
                            const std::shared_ptr<ApplicationEntry>& resolved)
{
    if (!IsFolderPin(pin) || !IsFolderPin(resolved) || pin->StableID != resolved->StableID
        || !resolved->BundleIdentifier.isEmpty() || !resolved->BundlePath.startsWith(QLatin1Char('/'))) {
        return false;
    }
    // The saved pin is compared with the state the work began from, so a slow result cannot
    // overwrite a newer path or bookmark.
    const auto saved = SavedPin(pin->StableID);
    if (!saved || saved->BundlePath != pin->BundlePath || saved->Bookmark != pin->Bookmark) {
        return false;
    }
    // Written into the shared entry itself, so whoever holds that pointer sees the change as well.
    saved->BundlePath = resolved->BundlePath;
    saved->Bookmark = resolved->Bookmark;
    saved->Title = resolved->Title;
    saved->IsMissing = false;
    return true;
}

QString ResolvePinnedFolder(ApplicationEntry& entry)
{
    if (!entry.IsFolder || entry.IsSeparator || !entry.BundlePath.startsWith(QLatin1Char('/'))) {
        return QString();
    }
    const auto item = Platform::Folders().OpenPath(entry.BundlePath);
    if (!item || item->Kind() != QLatin1String("folder")) {
        return QString();
    }
    QString path = QFileInfo(entry.BundlePath).canonicalFilePath();
    // The canonical path is empty if the folder vanished after it was opened; the given path then
    // stands.
    if (path.isEmpty()) {
        path = entry.BundlePath;
    }
    const QString name = QFileInfo(path).fileName();
    // The root directory "/" has no file name, so its title is the path itself.
    entry.Title = name.isEmpty() ? path : name;
    entry.BundlePath = path;
    return path;
}

void SetFolderPins(const QList<std::shared_ptr<ApplicationEntry>>& pins)
{
    // Copies the list but not the entries, which stay shared with the caller.
    Pins() = pins;
}

QList<std::shared_ptr<ApplicationEntry>> FolderPins()
{
    return Pins();
}

} // namespace FolderPinCatalog

/*
 * Does a worker's file-system work and packs the outcome into one map. The pinned folder is
 * resolved and its identity checked first; then the request either verifies a single item for
 * opening or lists a single folder level. Problems are written to the failure text instead of
 * being thrown, so the caller gets a map in those cases too. Cancellation is polled between steps
 * and entries.
 */
#include "foldermenu/FolderScanner.h"

#include "catalog/ApplicationCatalog.h"
#include "foldermenu/FolderMenuController.h"
#include "foldermenu/FolderMenuTexts.h"
#include "platform/FolderAccess.h"

#include <QUrl>

#include <exception>

namespace FolderScanner {

namespace {

using FolderMenuController::ItemPtr;

// Filled step by step, so an early return leaves what was gathered up to then. Overflow means that
// a budget ran out before the names did.
struct Listing {
    QString Path;
    QString Identity;
    QVariantList Rows;
    bool Overflow = false;
};

void ListFolder(const FolderScanRequest& request, const ItemPtr& root, const std::function<bool()>& isCancelled,
                const std::function<double()>& now, Listing& listing, QString& failure)
{
    const ItemPtr folder = FolderMenuController::ResolveRelativeFolder(root, request.RelativePath, failure);
    if (!folder) {
        // The walk may fail without a message, and an empty failure would read as success.
        if (failure.isEmpty()) {
            failure = QStringLiteral("This folder changed. Reopen its parent menu.");
        }
        return;
    }
    listing.Identity = FolderMenuController::ResourceIdentity(folder);
    // An expected identity is optional; when given, it stops the listing of another folder that
    // has taken over the same path.
    if (!request.ExpectedIdentity.isEmpty() && request.ExpectedIdentity != listing.Identity) {
        failure = QStringLiteral("This folder changed. Reopen its parent menu.");
        return;
    }
    if (FolderMenuController::ItemKind(folder) != QLatin1String("folder")) {
        failure = QStringLiteral("This item must be opened in ") + FolderMenuTexts::FileManager() + QLatin1Char('.');
        return;
    }
    const QString unreadable = QStringLiteral("This folder cannot be read. Check its availability and permissions.");
    Platform::FolderAccess& folders = Platform::Folders();
    if (!folders.IsReadable(*folder)) {
        failure = unreadable;
        return;
    }
    listing.Path = folder->Path();
    const std::unique_ptr<Platform::FolderListing> names = folders.List(*folder);
    if (!names) {
        failure = unreadable;
        return;
    }
    // The time budget starts here, so resolving the folder and opening the listing do not count
    // towards it.
    const double start = now();
    int entries = 0;
    for (;;) {
        if (isCancelled()) {
            // Leaves the rows so far and no failure; Run reports the cancellation under its own
            // key.
            return;
        }
        if (now() - start >= kTimeBudgetSeconds) {
            listing.Overflow = true;
            return;
        }
        QString name;
        if (!names->Next(name) || name.isEmpty()) {
            return;
        }
        // Tested after a further name was read, so a folder of exactly 100 names ends without
        // overflow and the 101st name sets it.
        if (entries == kEntryBudget) {
            listing.Overflow = true;
            return;
        }
        // Counted before the filters below, so dot files and hidden items use up the budget as
        // well.
        ++entries;
        if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/'))) {
            continue;
        }
        // Relative to the pinned root, not to this folder: "b" inside "a" becomes "a/b", the form
        // ResolveRelativeFolder walks.
        const QString relative = request.RelativePath.isEmpty() ? name : request.RelativePath + QLatin1Char('/') + name;
        QVariantMap row;
        row.insert(QStringLiteral("name"), name);
        row.insert(QStringLiteral("relative"), relative);
        if (!names->NameIsExact()) {
            // Cannot be looked up by its shown name: listed without identity,
            // so the user is sent to the file manager for it.
            row.insert(QStringLiteral("path"), listing.Path + QLatin1Char('/') + name);
            row.insert(QStringLiteral("folder"), false);
            row.insert(QStringLiteral("kind"), QStringLiteral("file"));
            row.insert(QStringLiteral("identity"), QString());
            listing.Rows.append(row);
            continue;
        }
        const ItemPtr child = folders.OpenChild(*folder, name);
        // The item may have gone since its name was read; it is left out without failing the
        // listing.
        if (!child || child->IsHidden()) {
            continue;
        }
        const QString kind = FolderMenuController::ItemKind(child);
        row.insert(QStringLiteral("path"), child->Path());
        row.insert(QStringLiteral("folder"), kind == QLatin1String("folder"));
        row.insert(QStringLiteral("kind"), kind);
        row.insert(QStringLiteral("identity"), FolderMenuController::ResourceIdentity(child));
        listing.Rows.append(row);
        // Looking up a child can be slow, so the time is checked again here. This can set overflow
        // even when the row just added was the last one.
        if (now() - start >= kTimeBudgetSeconds) {
            listing.Overflow = true;
            return;
        }
    }
}

} // namespace

QVariantMap Run(const FolderScanRequest& request, const std::function<bool()>& isCancelled,
                const std::function<double()>& now)
{
    // Resolution works on a copy, so the entry in the request, which other threads may hold, stays
    // as it was.
    const auto pin = FolderMenuController::CopyFolderIdentity(request.Entry);
    Listing listing;
    QString failure;
    QString rootIdentity;
    QString openURL;
    // A request cancelled before it began skips the disk altogether and still returns a full map.
    if (!isCancelled()) {
        try {
            const QString rootPath = ApplicationCatalog::ResolvePinnedFolder(pin);
            const ItemPtr root = rootPath.isEmpty() ? nullptr : Platform::Folders().OpenPath(rootPath);
            if (!root || FolderMenuController::ItemKind(root) != QLatin1String("folder")) {
                failure = QStringLiteral("This folder is unavailable.");
            } else {
                rootIdentity = FolderMenuController::ResourceIdentity(root);
                // An empty identity in the request accepts whatever root is found; the one found
                // is returned so that later requests can insist on it.
                if (!request.RootIdentity.isEmpty() && request.RootIdentity != rootIdentity) {
                    failure = QStringLiteral("This pinned folder changed. Reopen its menu.");
                } else if (request.IsOpen()) {
                    const ItemPtr item = FolderMenuController::ValidateOpenRequest(root, request.Target, failure);
                    if (item) {
                        openURL = QUrl::fromLocalFile(item->Path()).toString(QUrl::FullyEncoded);
                    }
                } else if (!isCancelled()) {
                    ListFolder(request, root, isCancelled, now, listing, failure);
                }
            }
        } catch (const std::exception& error) {
            // Rows gathered before the exception stay in the result beside this text, so the
            // failure has to be looked at first.
            failure = QStringLiteral("This folder could not be read. ") + QString::fromUtf8(error.what());
        }
    }
    QVariantMap result;
    result.insert(QStringLiteral("path"), request.IsOpen() ? QString() : listing.Path);
    result.insert(QStringLiteral("identity"), request.IsOpen() ? QString() : listing.Identity);
    result.insert(QStringLiteral("rootIdentity"), rootIdentity);
    result.insert(QStringLiteral("rows"), listing.Rows);
    result.insert(QStringLiteral("failure"), failure);
    result.insert(QStringLiteral("overflow"), listing.Overflow);
    // Asked afresh at the end, so a cancellation that came after the last check is still reported.
    result.insert(QStringLiteral("cancelled"), isCancelled());
    // These three come from the copy after resolution, whether or not the rest succeeded.
    result.insert(QStringLiteral("resolvedRootPath"), pin->BundlePath);
    result.insert(QStringLiteral("resolvedBookmark"), pin->Bookmark);
    result.insert(QStringLiteral("resolvedTitle"), pin->Title);
    // The key exists only for a verified item, so its presence marks success.
    if (!openURL.isEmpty()) {
        result.insert(QStringLiteral("openURL"), openURL);
    }
    return result;
}

} // namespace FolderScanner

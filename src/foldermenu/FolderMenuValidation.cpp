/*
 * Checks, against the file system as it is now, that what a menu item stood for is still there.
 * Folder paths are walked down from the pinned root one component at a time, and an item about to
 * be opened must also match the kind and identity noted when it was listed. Failures come back as
 * a null result, with a message for the user in the error argument where one applies. The last
 * functions copy targets and find a root entry that the saved pins still recognise.
 */
#include "foldermenu/FolderMenuState.h"

#include "catalog/ApplicationCatalog.h"
#include "foldermenu/FolderMenuTexts.h"
#include "platform/FolderAccess.h"

namespace FolderMenuController {

namespace {

// Empty names come from doubled, leading or trailing slashes: "a//b" splits into "a", "" and "b",
// and the middle one is refused. Refusing "." and ".." keeps the walk going strictly downwards.
bool IsBadComponent(const QString& name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0));
}

bool IsFolderKind(const QString& kind)
{
    return kind.compare(QLatin1String("folder"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ResourceIdentity(const ItemPtr& item)
{
    return item ? item->Identity() : QString();
}

QString ItemKind(const ItemPtr& item)
{
    return item ? item->Kind() : QStringLiteral("file");
}

// An empty path means the root itself. A null root gives null and leaves the error untouched, so a
// caller that needs a message must supply its own, as the folder scanner does.
ItemPtr ResolveRelativeFolder(const ItemPtr& root, const QString& relativePath, QString& error)
{
    if (!root) {
        return nullptr;
    }
    if (relativePath.isEmpty()) {
        return root;
    }
    const QStringList components = relativePath.split(QLatin1Char('/'));
    // The root counts as the first level, so nine components below it make ten.
    if (components.size() > 9) {
        error = QStringLiteral("Open in ") + FolderMenuTexts::FileManager()
                + QStringLiteral(" to continue beyond 10 levels.");
        return nullptr;
    }
    ItemPtr current = root;
    for (const QString& component : components) {
        if (IsBadComponent(component)) {
            error = QStringLiteral("This folder path is invalid. Reopen its parent menu.");
            return nullptr;
        }
        ItemPtr child = Platform::Folders().OpenChild(*current, component);
        if (!child) {
            error = QStringLiteral("This folder changed. Reopen its parent menu.");
            return nullptr;
        }
        // Applies to the last component too, so the result is a folder whenever the path is not
        // empty.
        if (ItemKind(child) != QLatin1String("folder")) {
            error = QStringLiteral("This item changed. Open it in ") + FolderMenuTexts::FileManager()
                    + QLatin1Char('.');
            return nullptr;
        }
        current = std::move(child);
    }
    return current;
}

ItemPtr ValidateOpenRequest(const ItemPtr& root, const TargetPtr& target, QString& error)
{
    if (!target) {
        return nullptr;
    }
    const QString changed = QStringLiteral("This item changed. Reopen its parent menu.");
    // Checked before any path is walked, because the same relative path under a replaced root
    // could lead to a different item.
    if (!target->RootIdentity.isEmpty() && ResourceIdentity(root) != target->RootIdentity) {
        error = QStringLiteral("This pinned folder changed. Reopen its menu.");
        return nullptr;
    }
    ItemPtr item;
    if (IsFolderKind(target->Kind)) {
        item = ResolveRelativeFolder(root, target->RelativePath, error);
        if (!item) {
            // Replaces the more detailed message of the walk with the general one.
            error = changed;
            return nullptr;
        }
    } else {
        QStringList components = target->RelativePath.split(QLatin1Char('/'));
        const QString invalid = QStringLiteral("This item path is invalid. Reopen its parent menu.");
        // A file may have ten components where a folder has nine, since the last is the file's
        // name and only the rest are walked as folders.
        if (target->RelativePath.isEmpty() || components.size() > 10 || IsBadComponent(components.last())) {
            error = invalid;
            return nullptr;
        }
        // For "a/b/c.txt" the name is "c.txt" and the parent path "a/b". For "c.txt" the parent
        // path is empty, which resolves to the root.
        const QString name = components.takeLast();
        const ItemPtr parent = ResolveRelativeFolder(root, components.join(QLatin1Char('/')), error);
        if (!parent) {
            return nullptr;
        }
        item = Platform::Folders().OpenChild(*parent, name);
        if (!item) {
            error = changed;
            return nullptr;
        }
    }
    if (ItemKind(item) != target->Kind) {
        error = changed;
        return nullptr;
    }
    const QString identity = ResourceIdentity(item);
    // A noted identity must match exactly. Without one, only a folder is let through; a file then
    // has nothing that ties it to the row the user chose.
    if (!target->Identity.isEmpty()) {
        if (identity != target->Identity) {
            error = changed;
            return nullptr;
        }
        return item;
    }
    if (!IsFolderKind(target->Kind)) {
        error = QStringLiteral("This item cannot be verified. Open its folder in ") + FolderMenuTexts::FileManager()
                + QLatin1Char('.');
        return nullptr;
    }
    return item;
}

TargetPtr CopyTarget(const TargetPtr& target)
{
    if (!target) {
        return nullptr;
    }
    // The member copy alone would still share the root entry with the original, so that entry is
    // replaced by a copy of its own.
    auto copy = std::make_shared<FolderMenuTarget>(*target);
    copy->RootEntry = CopyFolderIdentity(target->RootEntry);
    return copy;
}

// Gives a copy of an entry that matches a saved pin, or null. An entry that no longer matches can
// still be followed through a cached snapshot that was made from the same root key and whose own
// root entry is current.
EntryPtr CurrentFolderRoot(const EntryPtr& entry, const QString& rootIdentity)
{
    if (ApplicationCatalog::IsFolderPinCurrentIdentity(entry)) {
        return CopyFolderIdentity(entry);
    }
    const FolderMenuState& state = FolderMenus();
    if (!entry || !state.mHasCache) {
        return nullptr;
    }
    const QString rootKey = CacheKeyFor(entry, QString(), QString());
    for (const QString& key : state.mCacheKeys) {
        const SnapshotPtr snapshot = state.mCache.value(key);
        if (!snapshot || snapshot->OriginalRootKey.compare(rootKey, Qt::CaseInsensitive) != 0 || !snapshot->RootEntry
            || snapshot->RootIdentity.isEmpty()) {
            continue;
        }
        // With no identity given, the first snapshot that is current will do; otherwise snapshots
        // of another root are passed over.
        if (!rootIdentity.isEmpty() && snapshot->RootIdentity != rootIdentity) {
            continue;
        }
        if (ApplicationCatalog::IsFolderPinCurrentIdentity(snapshot->RootEntry)) {
            return CopyFolderIdentity(snapshot->RootEntry);
        }
    }
    return nullptr;
}

} // namespace FolderMenuController

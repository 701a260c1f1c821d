/*
 * Fills a folder menu from a cached snapshot. Populate runs BuildContents once per opening; it
 * looks the snapshot up by key, checks the pin, sets the folder's own item and appends the sorted
 * rows, with a child FolderMenu for a folder that is not its own ancestor. Depth and budget are
 * tested before a scan is queued, so a menu refused there costs no listing. A missing or old
 * snapshot queues a scan, whose result serves a later build.
 */
#include "foldermenu/FolderMenuState.h"

#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "foldermenu/FolderMenuItem.h"
#include "foldermenu/FolderMenuTexts.h"
#include "foundation/RuntimeException.h"

using FolderMenuTexts::FileManager;

namespace FolderMenuController {

namespace {

QVariant RowValue(const QVariantMap& row, const QString& key)
{
    const auto value = row.constFind(key);
    if (value == row.constEnd()) {
        throw RuntimeException(QStringLiteral("A folder row has no \"%1\".").arg(key));
    }
    return *value;
}

// The menu's title as it reads, without the doubled "&" of the menu text.
QString PlainTitle(const FolderMenu* menu)
{
    QString title = menu->title();
    return title.replace(QLatin1String("&&"), QLatin1String("&"));
}

void DropChildMenus(FolderMenu* menu)
{
    for (const auto& child : std::as_const(menu->RetainedMenus)) {
        // A QPointer reads null once its menu has been destroyed elsewhere.
        if (child) {
            child->deleteLater();
        }
    }
    menu->RetainedMenus.clear();
}

// Removes the actions from index first onwards, so 2 keeps the folder's own item and its
// separator. Only actions parented to this menu are deleted; others belong to another owner, as a
// submenu's own action does.
void RemoveFrom(FolderMenu* menu, qsizetype first)
{
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = actions.size() - 1; i >= first; --i) {
        QAction* action = actions.at(i);
        menu->removeAction(action);
        if (action->parent() == menu) {
            action->deleteLater();
        }
    }
}

// The child shares the parent's root and budget and lies one level deeper. Its contents here are
// placeholders: Prepared is still false, so Populate replaces them when the child is first shown.
FolderMenu* MakeChildMenu(FolderMenu* menu, const QVariantMap& row, const QString& title, const QStringList& ancestors)
{
    const QString identity = RowValue(row, QStringLiteral("identity")).toString();
    const QString relative = RowValue(row, QStringLiteral("relative")).toString();
    auto* child = new FolderMenu(title, menu);
    child->RootEntry = menu->RootEntry;
    child->RootIdentity = menu->RootIdentity;
    child->Budget = menu->Budget;
    child->ExpectedIdentity = identity;
    child->RelativePath = relative;
    child->Depth = menu->Depth + 1;
    child->AncestorPaths = ancestors;
    const TargetPtr target = NewTarget(menu, RowValue(row, QStringLiteral("path")).toString(), title, relative,
                                       identity, QStringLiteral("folder"));
    FolderMenuItem* show = AppendItem(child, FolderMenuTexts::ShowInFileManager(), target, true);
    AssignIcon(show, QString(), true);
    child->addSeparator();
    AppendMessage(child, QStringLiteral("Open this submenu to load its contents."));
    return child;
}

} // namespace

bool ComesBefore(const QVariantMap& a, const QVariantMap& b, bool foldersFirst)
{
    const bool fa = RowValue(a, QStringLiteral("folder")).toBool();
    const bool fb = RowValue(b, QStringLiteral("folder")).toBool();
    if (fa != fb) {
        // With foldersFirst false the files come first; the two kinds are not mixed. A file
        // against a folder then gives false == false, so the file leads.
        return fa == foldersFirst;
    }
    return QString::compare(RowValue(a, QStringLiteral("name")).toString(),
                            RowValue(b, QStringLiteral("name")).toString(), Qt::CaseInsensitive)
           < 0;
}

// Insertion sort on a copy, so the cached order stays as it was. Rows that compare equal keep
// their order, because a row moves only past one it strictly precedes. With folders first, b.txt,
// Docs, a.txt becomes Docs, b.txt, a.txt and then Docs, a.txt, b.txt.
QList<QVariantMap> SortedRows(const SnapshotPtr& snapshot)
{
    QList<QVariantMap> rows;
    if (!snapshot) {
        return rows;
    }
    rows = snapshot->Rows;
    const bool foldersFirst = CorePreferences::GetPrefsBoolValue(PreferenceKeys::FolderMenuFoldersFirst);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i);
        qsizetype j = i;
        while (j > 0 && ComesBefore(row, rows.at(j - 1), foldersFirst)) {
            rows[j] = rows.at(j - 1);
            --j;
        }
        rows[j] = row;
    }
    return rows;
}

void Populate(FolderMenu* menu)
{
    if (!menu || menu->Prepared || FolderMenus().mClosing) {
        return;
    }
    // Set before building, so a build that throws is not tried again until the menu has closed.
    // Whatever was appended before the error stays above the message.
    menu->Prepared = true;
    try {
        BuildContents(menu, false);
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel folder submenu: ") + QString::fromUtf8(error.what()));
        AppendMessage(menu, QStringLiteral("This folder could not be displayed. Open it in ") + FileManager()
                                + QLatin1Char('.'));
    }
}

// A rebuild keeps the first two actions, the folder's own item and the separator, and updates that
// item in place; otherwise the menu starts empty. Each early return below therefore leaves these
// two at the top, where the next rebuild expects them.
void BuildContents(FolderMenu* menu, bool rebuild)
{
    FolderMenuState& state = FolderMenus();
    // 1. Clear.
    if (rebuild) {
        RemoveFrom(menu, 2);
        while (menu->RetainedItems.size() > 1) {
            menu->RetainedItems.removeLast();
        }
    } else {
        RemoveFrom(menu, 0);
        menu->RetainedItems.clear();
    }
    DropChildMenus(menu);
    menu->WaitingKey.clear();

    // 2, 3. The snapshot, and the root as it last resolved.
    QString key = CacheKeyFor(menu->RootEntry, menu->RelativePath, menu->ExpectedIdentity);
    SnapshotPtr snapshot = state.mHasCache ? state.mCache.value(key) : nullptr;
    if (snapshot && snapshot->RootEntry) {
        menu->RootEntry = CopyFolderIdentity(snapshot->RootEntry);
        menu->RootIdentity = snapshot->RootIdentity;
        // The snapshot already found is kept. The new key only serves the refresh scan in step 10,
        // so that its result is stored under the resolved root.
        key = CacheKeyFor(menu->RootEntry, menu->RelativePath, menu->ExpectedIdentity);
    }

    // 4. The pin.
    if (!ApplicationCatalog::IsFolderPinCurrentIdentity(menu->RootEntry)) {
        if (rebuild) {
            FolderMenuItem* show = menu->RetainedItems.value(0);
            if (show) {
                // The kept item must lose its old target, or it would still lead to the folder
                // that is no longer pinned.
                show->Target = nullptr;
                show->Allowed = false;
                show->setEnabled(false);
            }
        } else {
            AppendItem(menu, FolderMenuTexts::ShowInFileManager(), nullptr, false);
            menu->addSeparator();
        }
        AppendMessage(menu, QStringLiteral("This pinned folder changed. Reopen Vantrel."));
        return;
    }

    // 5. Path and identity.
    QString path = menu->RootEntry->BundlePath;
    if (!menu->RelativePath.isEmpty()) {
        // Trailing slashes go so that the join has exactly one: "/data/" with "a/b" gives
        // "/data/a/b", and "/" gives "/a/b".
        while (path.endsWith(QLatin1Char('/'))) {
            path.chop(1);
        }
        path += QLatin1Char('/') + menu->RelativePath;
    }
    if (snapshot && !snapshot->Path.isEmpty()) {
        path = snapshot->Path;
    }
    const QString identity = snapshot ? snapshot->Identity : menu->ExpectedIdentity;

    // 6. The folder's own item.
    const TargetPtr own = NewTarget(menu, path, PlainTitle(menu), menu->RelativePath, identity,
                                    QStringLiteral("folder"));
    if (rebuild) {
        FolderMenuItem* show = menu->RetainedItems.value(0);
        if (show) {
            show->Target = own;
            show->Allowed = true;
            show->setEnabled(true);
        }
    } else {
        FolderMenuItem* show = AppendItem(menu, FolderMenuTexts::ShowInFileManager(), own, true);
        AssignIcon(show, QString(), true);
        menu->addSeparator();
    }

    // 7. Depth.
    if (menu->Depth >= 10) {
        AppendMessage(menu,
                      QStringLiteral("Open in ") + FileManager() + QStringLiteral(" to continue beyond 10 levels."));
        return;
    }

    // 8. Budget.
    if (!menu->Counted) {
        if (!menu->Budget) {
            menu->Budget = std::make_shared<FolderMenuBudget>();
        }
        if (menu->Budget->Count >= 64) {
            AppendMessage(menu,
                          QStringLiteral("Open in ") + FileManager() + QStringLiteral(" to browse more folders."));
            return;
        }
        menu->Counted = true;
        menu->Budget->Count += 1;
    }

    // 9. Nothing cached yet.
    if (!snapshot) {
        menu->WaitingKey = key;
        QueueScan(menu->RootEntry, menu->RelativePath, key, menu->ExpectedIdentity, menu->RootIdentity);
        AppendMessage(menu, QStringLiteral("Loading…"));
        return;
    }

    // 10. Freshness: shown now, listed again for the next opening.
    const double now = Now();
    // A snapshot aged 1.9 is shown as it is, one aged 2.0 is also listed again. A creation time
    // ahead of now counts as old, since the negative age would otherwise pass as fresh.
    if (snapshot->Created > now || now - snapshot->Created >= 2.0) {
        QueueScan(menu->RootEntry, menu->RelativePath, key, menu->ExpectedIdentity, menu->RootIdentity);
    }

    // 11. A failed listing.
    if (!snapshot->Failure.isEmpty()) {
        AppendMessage(menu, snapshot->Failure);
        return;
    }

    // 12 to 14. The rows.
    const QList<QVariantMap> rows = SortedRows(snapshot);
    if (rows.isEmpty()) {
        AppendMessage(menu, QStringLiteral("No visible items in this folder."));
    }
    QStringList ancestors = menu->AncestorPaths;
    // Includes this folder itself. A row whose path is already on the way down, such as "/a"
    // inside "/a/b", becomes a plain item instead of a submenu, which ends a loop of folders.
    ancestors.append(path);
    bool unverified = false;
    for (const QVariantMap& row : rows) {
        const QString name = RowValue(row, QStringLiteral("name")).toString();
        const QString rowPath = RowValue(row, QStringLiteral("path")).toString();
        const bool folder = RowValue(row, QStringLiteral("folder")).toBool();
        const QString title = DisplayName(name);
        FolderMenuItem* item = nullptr;
        if (folder && !ContainsPath(ancestors, rowPath)) {
            item = AppendItem(menu, title, nullptr, true);
            FolderMenu* child = MakeChildMenu(menu, row, title, ancestors);
            // Kept so that the next build can delete the child through DropChildMenus.
            menu->RetainedMenus.append(child);
            item->setMenu(child);
        } else {
            const QString rowIdentity = RowValue(row, QStringLiteral("identity")).toString();
            const TargetPtr target = NewTarget(menu, rowPath, title,
                                               RowValue(row, QStringLiteral("relative")).toString(), rowIdentity,
                                               RowValue(row, QStringLiteral("kind")).toString());
            // An item without an identity is not allowed; one message after the loop covers all of
            // them.
            item = AppendItem(menu, title, target, !rowIdentity.isEmpty());
            if (rowIdentity.isEmpty()) {
                unverified = true;
            }
        }
        AssignIcon(item, name, folder);
    }

    // 15, 16.
    if (unverified) {
        AppendMessage(menu, QStringLiteral("Open in ") + FileManager()
                                + QStringLiteral(" to access items that cannot be verified."));
    }
    // Also reached with no rows, so the empty-folder message and this one can appear together.
    if (snapshot->Overflow) {
        menu->addSeparator();
        AppendMessage(menu, QStringLiteral("Additional items are available in ") + FileManager() + QLatin1Char('.'));
    }
}

} // namespace FolderMenuController

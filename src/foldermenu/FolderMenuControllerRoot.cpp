/*
 * Holds the one shared state object and builds the first level of a folder menu. CreateRootMenu
 * gives the menu a budget and a copied root entry, then adds its rows through NewTarget,
 * AppendItem and AppendMessage. NewTarget reads that root entry, so it has to be set before any
 * target is made. The module's clock reading, cache keys and cleaned names also come from here.
 */
#include "foldermenu/FolderMenuState.h"

#include "foldermenu/FolderMenuItem.h"
#include "foldermenu/FolderMenuTexts.h"
#include "foundation/NilObjectException.h"
#include "windows/MenuTitleText.h"

#include <QDateTime>

// The state is built on the first call and the same object is returned afterwards, so a reference
// to it stays valid between calls.
FolderMenuState& FolderMenus()
{
    static FolderMenuState state;
    return state;
}

namespace FolderMenuController {

double Now()
{
    // A clock set in the state takes precedence; otherwise system milliseconds are divided, so
    // 1500 ms reads as 1.5.
    const auto& clock = FolderMenus().Clock;
    return clock ? clock() : static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// A null entry yields a default-constructed one, so the result can be dereferenced without a
// check. Later changes to the source entry do not reach the copy.
EntryPtr CopyFolderIdentity(const EntryPtr& entry)
{
    auto copy = std::make_shared<ApplicationEntry>();
    if (!entry) {
        return copy;
    }
    copy->StableID = entry->StableID;
    copy->BundlePath = entry->BundlePath;
    copy->Bookmark = entry->Bookmark;
    copy->Title = entry->Title;
    copy->CustomLabel = entry->CustomLabel;
    copy->IsPinned = true;
    copy->IsFolder = true;
    return copy;
}

void BeginMenuSnapshot()
{
    // Menus made earlier keep the budget they already share; root menus made from now on share the
    // new one.
    FolderMenus().mBuildingBudget = std::make_shared<FolderMenuBudget>();
}

// The entry must not be null. The NUL between parts keeps "ab" plus "c" apart from "a" plus "bc".
// Hex leaves only digits and lowercase letters, so the case-insensitive comparison in QueueOpen
// cannot merge names that differ in case.
QString CacheKeyFor(const EntryPtr& entry, const QString& relativePath, const QString& expectedIdentity)
{
    const QChar nul(0);
    const QString joined = entry->StableID + nul + entry->BundlePath + nul + entry->Bookmark + nul + relativePath + nul
                           + expectedIdentity;
    return QString::fromLatin1(joined.toUtf8().toHex());
}

QString DisplayName(const QString& name)
{
    QString shown = name;
    // NUL is dropped, while other control characters become spaces below: "a", TAB, "b" reads "a
    // b".
    shown.remove(QChar(0));
    // A TAB would put the rest of the name in the shortcut column, and
    // direction overrides could make a name read as another one.
    for (QChar& character : shown) {
        const char16_t unit = character.unicode();
        if (character.category() == QChar::Other_Control || (unit >= 0x202A && unit <= 0x202E)
            || (unit >= 0x2066 && unit <= 0x2069)) {
            character = QLatin1Char(' ');
        }
    }
    return shown;
}

bool ContainsPath(const QStringList& paths, const QString& path)
{
    for (const QString& element : paths) {
        if (element == path) {
            return true;
        }
    }
    return false;
}

QString MenuText(const QString& title)
{
    return MenuTitleText::ForMenu(title);
}

FolderMenu* CreateRootMenu(const EntryPtr& entry)
{
    if (!entry) {
        throw NilObjectException(QStringLiteral("No folder pin for its menu."));
    }
    // The menu gets no parent here, so the caller takes ownership.
    auto* menu = new FolderMenu;
    FolderMenuState& state = FolderMenus();
    if (!state.mBuildingBudget) {
        state.mBuildingBudget = std::make_shared<FolderMenuBudget>();
    }
    menu->Budget = state.mBuildingBudget;
    menu->RootEntry = CopyFolderIdentity(entry);
    menu->Depth = 1;
    menu->setTitle(MenuText(entry->Title));
    const TargetPtr target = NewTarget(menu, entry->BundlePath, entry->Title, QString(), QString(),
                                       QStringLiteral("folder"));
    FolderMenuItem* show = AppendItem(menu, FolderMenuTexts::ShowInFileManager(), target, true);
    AssignIcon(show, QString(), true);
    menu->addSeparator();
    AppendMessage(menu, QStringLiteral("Open this submenu to load its contents."));
    return menu;
}

TargetPtr NewTarget(FolderMenu* menu, const QString& path, const QString& title, const QString& relativePath,
                    const QString& identity, const QString& kind)
{
    if (!menu || !menu->RootEntry) {
        throw NilObjectException(QStringLiteral("The folder menu has no pinned folder."));
    }
    auto target = std::make_shared<FolderMenuTarget>();
    target->RootStableID = menu->RootEntry->StableID;
    // A copy of its own keeps the target unchanged if the menu's entry is altered later.
    target->RootEntry = CopyFolderIdentity(menu->RootEntry);
    target->RootIdentity = menu->RootIdentity;
    target->Path = path;
    target->Title = title;
    target->RelativePath = relativePath;
    target->Identity = identity;
    target->Kind = kind;
    return target;
}

FolderMenuItem* AppendItem(FolderMenu* menu, const QString& title, const TargetPtr& target, bool allowed)
{
    // With the menu as parent, the item is deleted together with it.
    auto* item = new FolderMenuItem(MenuText(title), menu);
    item->Target = target;
    item->Allowed = allowed;
    item->setEnabled(allowed);
    menu->RetainedItems.append(item);
    menu->addAction(item);
    return item;
}

void AppendMessage(FolderMenu* menu, const QString& text)
{
    AppendItem(menu, text, nullptr, false);
}

} // namespace FolderMenuController

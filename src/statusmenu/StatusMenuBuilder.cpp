/*
 * Builds the tray menu from a snapshot of application entries and replaces the previous one only
 * when the build succeeds. BuildCurrentMenu takes the snapshot, BuildCurrentMenuFrom guards the
 * exchange, and BuildMenu lays out the rows, while the submenus get fillers that add their items
 * separately. Rows carry a command word and the entry they act on. The row and menu helpers record
 * what they make in the lists of State(), and those lists decide which menus are released after a
 * build or a failure.
 */
#include "statusmenu/StatusMenuItem.h"

#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "foundation/PlatformWords.h"
#include "platform/ApplicationControl.h"
#include "platform/ProductIdentity.h"
#include "platform/StatusBar.h"
#include "platform/Workspace.h"
#include "sampling/ApplicationDiagnostics.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/StatusMenuParts.h"
#include "statusmenu/StatusMenuState.h"
#include "statusmenu/TrayMenu.h"
#include "statusmenu/TrayMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "windows/MenuTitleText.h"

#include <QKeySequence>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace StatusMenuItem {

namespace {

// Facts that stay the same for one build.
struct BuildFacts {
    // These defaults hold only until the first BuildMenu.
    bool ShowRunning = true;
    bool ShowIcons = true;
    // The desktop's file manager, never quit; asked when a row's actions
    // are first filled after a build (the X server is asked about every
    // window), not at each opening.
    std::optional<QString> Shell;
    QString OwnId;     // the program's own desktop id
    qint64 OwnPid = 0; // the program's own process
};

// Shared by the build and by the fillers of action submenus, which read it when they run. A filler
// therefore sees the facts of the latest build, not those at the time its submenu was made.
BuildFacts gFacts;

// Two empty identifiers do not match; otherwise an entry without one would be taken for the file
// manager whenever that is unknown, and lose its Quit command.
bool SameNonEmptyText(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

const QString& DesktopShell()
{
    // An empty answer is kept too, so a desktop without a known file manager is not asked again in
    // the same build. The returned reference must not be held across BuildMenu, which resets the
    // value.
    if (!gFacts.Shell) {
        gFacts.Shell = Platform::Applications().DesktopShellIdentifier();
    }
    return *gFacts.Shell;
}

// The program itself and the desktop's file manager are never quit.
bool MayEnd(const ApplicationEntryRef& entry)
{
    if (SameNonEmptyText(entry->BundleIdentifier, DesktopShell())
        || SameNonEmptyText(entry->BundleIdentifier, gFacts.OwnId)
        || SameNonEmptyText(entry->BundleIdentifier, ProductIdentity::BundleIdentifier())) {
        return false;
    }
    // Catches the program's own process even when its entry carries a different identifier.
    return entry->ProcessID != gFacts.OwnPid;
}

} // namespace

QString MenuText(const QString& title)
{
    return MenuTitleText::ForMenu(title);
}

TrayMenu* NewMenu(const QString& title)
{
    auto* menu = new TrayMenu(MenuText(title));
    // Qt would otherwise hide leading, trailing and doubled separators. With that off, each added
    // separator shows, so the code adding rows must place them correctly.
    menu->setSeparatorsCollapsible(false);
    // Recorded at creation, so that a build failing halfway can still release this menu.
    State().mSavedNativeMenus.append(menu);
    return menu;
}

namespace {

// An item of the menu, not yet in it: a row changed after it joined a menu
// has the menu work out its rows again.
// shownText is the title as the menu shows it (MenuText).
TrayMenuItem* NewShownMenuRow(QMenu* menu, const QString& shownText, const QString& command,
                              const ApplicationEntryRef& entry, bool enabled, const QString& symbol)
{
    // The menu is the item's parent and deletes it, so the saved reference below is a guarded
    // pointer and not an owner.
    auto* item = new TrayMenuItem(shownText, menu);
    item->setEnabled(enabled);
    item->CommandToken = command;
    item->TargetApplication = entry;
    if (!symbol.isEmpty()) {
        MenuSymbols::Apply(item, symbol);
    }
    if (command == QLatin1String("settings")) {
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    }
    State().mSavedMenuRefs.append(item);
    return item;
}

TrayMenuItem* NewMenuRow(QMenu* menu, const QString& title, const QString& command, const ApplicationEntryRef& entry,
                         bool enabled, const QString& symbol)
{
    return NewShownMenuRow(menu, MenuText(title), command, entry, enabled, symbol);
}

} // namespace

TrayMenuItem* AppendItem(QMenu* menu, const QString& title, const QString& command, const ApplicationEntryRef& entry,
                         bool enabled, const QString& symbol)
{
    TrayMenuItem* item = NewMenuRow(menu, title, command, entry, enabled, symbol);
    // Joins the menu last, once text, state and symbol are set.
    menu->addAction(item);
    return item;
}

void AddSeparator(QMenu* menu)
{
    auto* item = new TrayMenuItem(QString(), menu);
    item->setSeparator(true);
    State().mSavedMenuRefs.append(item);
    menu->addAction(item);
}

// An entry titled "Editor" whose program is gone reads "Editor (Missing)"; no entry or an empty
// title reads "Application".
QString CaptionForApplication(const ApplicationEntryRef& entry)
{
    QString caption = !entry || entry->Title.isEmpty() ? QStringLiteral("Application") : entry->Title;
    if (entry && entry->IsMissing) {
        caption += QStringLiteral(" (Missing)");
    }
    return caption;
}

// With icons switched off the row gets neither its own icon nor the generic one. A failure is
// logged and the row stays without an icon.
void AssignApplicationIcon(QAction* item, const ApplicationEntryRef& entry)
{
    if (!item || !entry || !gFacts.ShowIcons) {
        return;
    }
    try {
        if (!entry->Icon.isNull()) {
            item->setIcon(entry->Icon);
        } else {
            MenuSymbols::Apply(item, entry->IsFile ? QStringLiteral("text-x-generic")
                                                   : QStringLiteral("application-x-executable"));
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not display an app icon: ")
                                   + QString::fromUtf8(exception.what()));
    }
}

// Gives the row its plain, unhighlighted look. A menu that is not a TrayMenu still gets the title
// but does not retain the item.
void StyleApplicationItem(QMenu* menu, TrayMenuItem* item, const ApplicationEntryRef& entry)
{
    MenuSymbols::ApplyApplicationTitle(item, entry, false);
    if (auto* styled = qobject_cast<TrayMenu*>(menu)) {
        styled->RetainStyledItem(item);
    }
}

void AppendApplicationRow(QMenu* menu, const ApplicationEntryRef& entry)
{
    // StyleApplicationItem gives the row its title.
    TrayMenuItem* item = NewShownMenuRow(menu, QString(), QStringLiteral("open"), entry, !entry->IsMissing, QString());
    // Must come before StyleApplicationItem, which leads to ApplyApplicationTitle: that reads this
    // flag to decide whether to ask for warning flags at all.
    item->ShowResourceBadges = entry->IsRunning && !entry->IsFile && !entry->IsFolder && !entry->IsSeparator;
    AssignApplicationIcon(item, entry);
    StyleApplicationItem(menu, item, entry);
    if (entry->IsActive) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    menu->addAction(item);
}

void AppendFolderRow(QMenu* menu, const ApplicationEntryRef& entry)
{
    // The empty command leaves the row with nothing to run by itself; its use is the submenu
    // attached below.
    TrayMenuItem* item = AppendItem(menu, entry->Title, QString(), entry, true, QString());
    Parts().AssignFolderIcon(item, QString(), true);
    if (QMenu* folder = Parts().CreateFolderMenu(entry)) {
        // Folder menus do not come from NewMenu, so they are recorded here to be released with the
        // rest of their build.
        State().mSavedNativeMenus.append(folder);
        item->setMenu(folder);
    }
}

// Fills the action submenu from the state the entry had in its snapshot. Commands that need a
// running process are left out when there is none, while those that need the program's file stay
// visible but disabled when it is missing.
void AppendApplicationActions(QMenu* menu, const ApplicationEntryRef& entry)
{
    const bool missing = entry->IsMissing;
    const bool running = entry->IsRunning;
    // MayEnd comes second because it can ask the desktop for its file manager; entries that are
    // not running never cause that query.
    const bool mayEnd = running && MayEnd(entry);
    AppendItem(menu, running ? QStringLiteral("Switch To") : QStringLiteral("Open"), QStringLiteral("open"), entry,
               !missing, QStringLiteral("document-open"));
    if (running) {
        if (entry->IsHidden) {
            AppendItem(menu, QStringLiteral("Show"), QStringLiteral("show"), entry, true,
                       QStringLiteral("view-visible"));
        } else {
            AppendItem(menu, QStringLiteral("Hide"), QStringLiteral("hide"), entry, true,
                       QStringLiteral("view-hidden"));
        }
    }
    if (running && ApplicationDiagnostics::CanSample(entry)) {
        // Disabled while a sampling is in progress, judged when the submenu is filled.
        AppendItem(menu, QStringLiteral("Sample Activity…"), QStringLiteral("sample"), entry,
                   !ApplicationDiagnostics::IsBusy(), QStringLiteral("office-chart-line"));
    }
    if (mayEnd) {
        AppendItem(menu, QStringLiteral("Quit"), QStringLiteral("quit"), entry, true,
                   QStringLiteral("system-shutdown"));
        AppendItem(menu, QStringLiteral("Relaunch"), QStringLiteral("relaunch"), entry, true,
                   QStringLiteral("view-refresh"));
    }
    AddSeparator(menu);
    AppendItem(menu, PlatformWords::ShowInFileManager(), QStringLiteral("reveal"), entry, !missing,
               QStringLiteral("folder"));
    AppendItem(menu, QStringLiteral("App Information…"), QStringLiteral("information"), entry, true,
               QStringLiteral("dialog-information"));
    if (running) {
        AppendItem(menu, QStringLiteral("Copy Process ID"), QStringLiteral("copypid"), entry, true,
                   QStringLiteral("edit-copy"));
    }
    AddSeparator(menu);
    if (entry->IsPinned) {
        AppendItem(menu, QStringLiteral("Remove Pin"), QStringLiteral("unpin"), entry, true,
                   QStringLiteral("window-unpin"));
    } else {
        AppendItem(menu, QStringLiteral("Pin Application"), QStringLiteral("pin"), entry, !missing,
                   QStringLiteral("window-pin"));
    }
    AppendItem(menu, QStringLiteral("Exclude from Menu"), QStringLiteral("exclude"), entry, true,
               QStringLiteral("view-hidden"));
    // A missing entry cannot be opened or revealed, so the way to the organizer is offered beside
    // its removal commands.
    if (missing) {
        AppendItem(menu, QStringLiteral("Organize Menu…"), QStringLiteral("applications"), nullptr, true,
                   QStringLiteral("view-list-text"));
    }
    if (mayEnd) {
        // Sets Force Quit apart at the very end, away from the ordinary Quit; both depend on the
        // same check.
        AddSeparator(menu);
        AppendItem(menu, QStringLiteral("Force Quit…"), QStringLiteral("forcequit"), entry, true,
                   QStringLiteral("dialog-cancel"));
    }
}

namespace {

void FillHelpMenu(TrayMenu* help)
{
    AppendItem(help, QStringLiteral("Vantrel Help…"), QStringLiteral("help"), nullptr, true,
               QStringLiteral("help-contents"));
    AppendItem(help, QStringLiteral("Getting Started…"), QStringLiteral("welcome"), nullptr, true,
               QStringLiteral("help-faq"));
    AppendItem(help, QStringLiteral("Contact Support…"), QStringLiteral("support"), nullptr, true,
               QStringLiteral("mail-send"));
    AppendItem(help, QStringLiteral("Release Notes…"), QStringLiteral("releasenotes"), nullptr, true,
               QStringLiteral("x-office-document"));
    AppendItem(help, QStringLiteral("Check for Updates…"), QStringLiteral("updates"), nullptr, true,
               QStringLiteral("software-update-available"));
    AddSeparator(help);
    AppendItem(help, QStringLiteral("Debug Log…"), QStringLiteral("debug"), nullptr, true,
               QStringLiteral("utilities-terminal"));
}

} // namespace

// Returns the help row without its submenu, because the caller attaches the kept help menu only
// after the other rows are in place.
TrayMenuItem* AppendStandardCommands(QMenu* menu)
{
    AppendItem(menu, QStringLiteral("Processes…"), QStringLiteral("processes"), nullptr, true,
               QStringLiteral("view-list-details"));
    AppendItem(menu, QStringLiteral("Organize Menu…"), QStringLiteral("applications"), nullptr, true,
               QStringLiteral("view-list-text"));
    AppendItem(menu, QStringLiteral("Settings…"), QStringLiteral("settings"), nullptr, true,
               QStringLiteral("preferences-system"));
    AddSeparator(menu);
    TrayMenuItem* help = AppendItem(menu, QStringLiteral("Help and Support"), QString(), nullptr, true,
                                    QStringLiteral("help-browser"));
    AppendItem(menu, QStringLiteral("About Vantrel…"), QStringLiteral("about"), nullptr, true,
               QStringLiteral("dialog-information"));
    AddSeparator(menu);
    AppendItem(menu, QStringLiteral("Quit Vantrel"), QStringLiteral("quitutility"), nullptr, true,
               QStringLiteral("system-shutdown"));
    return help;
}

namespace {

// Walks the rows the top menu shows, in order and with its rules: separators
// never lead, never double and give way to the "Running Applications" header.
// header(rowsBefore) stands where that header goes; row(entry, separatorBefore)
// is called for each row. Returns the number of rows.
int WalkMenuRows(const ApplicationEntryList& snapshot, bool showRunning, const std::function<void(int)>& header,
                 const std::function<void(const ApplicationEntryRef&, bool)>& row)
{
    // For a separator, pinned A, two separators and unpinned B: the first separator is dropped as
    // nothing precedes it, A is row 1, the other two merge into one pending, and B calls
    // header(1), which cancels it. The result is 2 rows and no separator passed to either.
    int rows = 0;
    bool pendingSeparator = false;
    bool headerShown = false;
    for (const ApplicationEntryRef& entry : snapshot) {
        if (!entry || entry->IsExcluded) {
            continue;
        }
        if (entry->IsSeparator) {
            // Only noted here and handed to the next row that is shown, so a separator at the end
            // of the list never appears.
            pendingSeparator = pendingSeparator || rows > 0;
            continue;
        }
        if (!entry->IsPinned) {
            // Skipped rows leave a pending separator in place for the next pinned one.
            if (!showRunning) {
                continue;
            }
            if (!headerShown) {
                header(rows);
                pendingSeparator = false;
                headerShown = true;
            }
        }
        // The exchange hands the separator over and clears it in one step, so it cannot be used
        // twice.
        row(entry, std::exchange(pendingSeparator, false));
        ++rows;
    }
    return rows;
}

// The "App Actions" submenu of a snapshot: "Hide All", then an item with an
// action submenu for each application, in the top menu's order and with its
// separators.
void FillActionsMenu(TrayMenu* actions, const ApplicationEntryList& snapshot, bool showRunning)
{
    AppendItem(actions, QStringLiteral("Hide All"), QStringLiteral("hideall"), nullptr, true,
               QStringLiteral("view-hidden"));
    int submenus = 0;
    // A separator before a folder or file row parts the applications around it.
    bool pendingSeparator = false;
    bool header = false;
    const auto addHeader = [&](int) {
        // Needed without regard to earlier rows, since "Hide All" always stands above the header.
        AddSeparator(actions);
        AppendItem(actions, QStringLiteral("Running Applications"), QString(), nullptr, false, QString());
        pendingSeparator = false;
        header = true;
    };
    const auto addRow = [&](const ApplicationEntryRef& entry, bool separatorBefore) {
        // Carried over from rows left out below: with A, a separator, a folder and B, the walk
        // reports the separator at the folder, and it is drawn before B.
        pendingSeparator = pendingSeparator || separatorBefore;
        if (entry->IsFolder || entry->IsFile) {
            return;
        }
        // The pending mark is cleared even when nothing is drawn. Before the first application the
        // separator under "Hide All" or the header already does the parting.
        if (std::exchange(pendingSeparator, false) && submenus > 0) {
            AddSeparator(actions);
        }
        // The first application parts itself from "Hide All", unless the header has already done
        // so.
        if (submenus == 0 && !header) {
            AddSeparator(actions);
        }
        TrayMenu* submenu = NewMenu(entry->Title);
        // The entry is captured by value, which keeps it available to the filler after the
        // snapshot list is gone. The actions themselves are not created here.
        submenu->SetFiller([entry](TrayMenu* menu) { AppendApplicationActions(menu, entry); });
        TrayMenuItem* item = NewMenuRow(actions, CaptionForApplication(entry), QString(), entry, true, QString());
        AssignApplicationIcon(item, entry);
        StyleApplicationItem(actions, item, entry);
        if (entry->IsActive) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        // Attached before the item joins the menu, so the menu takes the row in complete.
        item->setMenu(submenu);
        actions->addAction(item);
        ++submenus;
    };
    WalkMenuRows(snapshot, showRunning, addHeader, addRow);
}

// The menu kept in the slot, emptied for the filler; a new one the first
// time, or when the kept one is still on screen.
TrayMenu* KeptMenu(QPointer<TrayMenu>& slot, const QString& title, std::function<void(TrayMenu*)> filler)
{
    // A visible menu is not emptied under the user. The slot moves on to a new menu, and the old
    // one, absent from the new build's list, is released with the previous build.
    if (!slot || slot->isVisible()) {
        slot = NewMenu(title);
    } else {
        // NewMenu records only menus it makes. A reused one must be added by hand, or it would
        // count as left over from the previous build and be released while in use.
        State().mSavedNativeMenus.append(slot.data());
    }
    slot->Refill(std::move(filler));
    return slot.data();
}

} // namespace

// Refreshes the shared facts before any row is made, because icons and the walk depend on them.
// Must be called with the saved lists already cleared, as BuildCurrentMenuFrom does, since it only
// adds to them.
QMenu* BuildMenu(const ApplicationEntryList& snapshot)
{
    StatusMenuState& state = State();
    gFacts.ShowRunning = CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowRunningApps);
    gFacts.ShowIcons = CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowAppIcons);
    // Forgotten here and asked again on demand, so a change of file manager is noticed after the
    // next build.
    gFacts.Shell.reset();
    gFacts.OwnId = Platform::TheWorkspace().CurrentApplication()->BundleIdentifier();
    gFacts.OwnPid = Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier();

    TrayMenu* top = NewMenu(QStringLiteral("Vantrel"));
    const int rows = WalkMenuRows(
        snapshot, gFacts.ShowRunning,
        [top](int rowsBefore) {
            // At the top of the menu the header needs no separator above it.
            if (rowsBefore > 0) {
                AddSeparator(top);
            }
            AppendItem(top, QStringLiteral("Running Applications"), QString(), nullptr, false, QString());
        },
        [top](const ApplicationEntryRef& entry, bool separatorBefore) {
            if (separatorBefore) {
                AddSeparator(top);
            }
            if (entry->IsFolder) {
                AppendFolderRow(top, entry);
            } else {
                AppendApplicationRow(top, entry);
            }
        });
    // Counts shown rows, so a snapshot holding only excluded entries and separators also gives
    // this line.
    if (rows == 0) {
        AppendItem(top, QStringLiteral("No items to display"), QString(), nullptr, false, QString());
    }
    AddSeparator(top);
    TrayMenuItem* actionsItem = AppendItem(top, QStringLiteral("App Actions"), QString(), nullptr, true,
                                           QStringLiteral("view-more"));
    AddSeparator(top);
    TrayMenuItem* helpItem = AppendStandardCommands(top);
    // The kept submenus last: until here the previous menu still has its own.
    actionsItem->setMenu(KeptMenu(state.mActionsMenu, QStringLiteral("App Actions"),
                                  [snapshot, showRunning = gFacts.ShowRunning](TrayMenu* menu) {
                                      // The list and the flag were copied into the filler, so it
                                      // does not depend on BuildMenu's locals or on a later change
                                      // of the preference.
                                      FillActionsMenu(menu, snapshot, showRunning);
                                  }));
    helpItem->setMenu(KeptMenu(state.mHelpMenu, QStringLiteral("Help and Support"), FillHelpMenu));
    return top;
}

// Gives null without a status item or a tray. While the menu is open, or when taking the snapshot
// fails, the current menu is returned unchanged.
QMenu* BuildCurrentMenu()
{
    TrayStatusItem* item = State().eStatusItem.data();
    if (!item || !Platform::Tray().IsAvailable()) {
        return nullptr;
    }
    if (item->IsTracking()) {
        return State().mCurrentMenu.data();
    }
    try {
        return BuildCurrentMenuFrom(ApplicationCatalog::Snapshot(false));
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel kept its previous menu after a rebuild failed: ")
                                   + QString::fromUtf8(exception.what()));
        return State().mCurrentMenu.data();
    }
}

namespace {

// The menus of one build that another build does not hold too.
QList<QPointer<QMenu>> MenusNotIn(const QList<QPointer<QMenu>>& menus, const QList<QPointer<QMenu>>& kept)
{
    QList<QPointer<QMenu>> left;
    for (const QPointer<QMenu>& menu : menus) {
        if (!kept.contains(menu)) {
            left.append(menu);
        }
    }
    return left;
}

} // namespace

// Replaces the current menu in steps that can be undone: the old lists are copied, new ones
// filled, and the old menus released only after the build has succeeded. On failure the previous
// menu and its records are put back.
QMenu* BuildCurrentMenuFrom(const ApplicationEntryList& snapshot)
{
    StatusMenuState& state = State();
    TrayStatusItem* item = state.eStatusItem.data();
    if (!item || !Platform::Tray().IsAvailable()) {
        return nullptr;
    }
    // A menu on screen must not be replaced or released, so an open one is returned as it is.
    if (item->IsTracking()) {
        return state.mCurrentMenu.data();
    }
    // A failed build is not tried again until the next change.
    state.mStale = false;
    // Copied rather than moved, because the failure path restores these lists exactly.
    const QList<QPointer<QAction>> previousRefs = state.mSavedMenuRefs;
    const QList<QPointer<QMenu>> previousMenus = state.mSavedNativeMenus;
    QPointer<QMenu> previous = state.mCurrentMenu;
    try {
        state.mSavedMenuRefs.clear();
        state.mSavedNativeMenus.clear();
        // About as many rows as last time: the list is not grown row by row.
        state.mSavedMenuRefs.reserve(previousRefs.size());
        // Sent before BuildMenu, with the lists already empty, so listeners run ahead of the first
        // new row.
        emit Notifier().MenuAboutToBuild();
        QMenu* top = BuildMenu(snapshot);
        // Switched before the release, so the current menu is never one being released.
        state.mCurrentMenu = top;
        // If the last build held top1, actions and help and this one holds top2, actions and help,
        // only top1 is released; the shared submenus live on.
        ReleaseMenus(MenusNotIn(previousMenus, state.mSavedNativeMenus));
        return top;
    } catch (const std::exception& exception) {
        // The exchange restores the old list and yields that of the failed build. With top2 and
        // the kept actions menu in it, only top2 is released, as the actions menu still belongs to
        // the previous build.
        ReleaseMenus(MenusNotIn(std::exchange(state.mSavedNativeMenus, previousMenus), previousMenus));
        for (QPointer<TrayMenu>* kept : {&state.mActionsMenu, &state.mHelpMenu}) {
            // A submenu first made in the failed build has just been released, so its slot is
            // cleared and KeptMenu makes a new one next time.
            if (*kept && !previousMenus.contains(QPointer<QMenu>(kept->data()))) {
                *kept = nullptr;
            }
        }
        state.mSavedMenuRefs = previousRefs;
        state.mCurrentMenu = previous;
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel kept its previous menu after a rebuild failed: ")
                                   + QString::fromUtf8(exception.what()));
        // Null when there was no earlier menu or it has since been deleted.
        return previous.data();
    }
}

} // namespace StatusMenuItem

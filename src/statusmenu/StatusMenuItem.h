#pragma once

#include "catalog/ApplicationEntry.h"
#include "statusmenu/StatusMenuProgramCommand.h"
#include "trayicon/TrayIconImage.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class StatusMenuNotifier;
class StatusMenuParts;
class TrayMenu;
class TrayMenuItem;
class FolderMenuTarget;
class TrayStatusItem;
class QAction;
class QMenu;

// The status menu: the program's icon in the tray and the menu it opens,
// built afresh from the application catalogue at every opening; the chosen
// command is queued and runs once the menu has closed. Main thread only.
namespace StatusMenuItem {

// ---- Status item and lifecycle ----------------------------------------------------
// The default icon's size in points.
inline constexpr double kIconPoints = 18.0;
// Puts the icon into the tray and builds its first menu. Empty on success,
// else one sentence for the user, and nothing is left behind.
QString CreateMenu();
// Ends an open menu, takes the icon out of the tray and drops every menu
// object; safe when there is none.
void RemoveMenu();
// Puts the catalogue's changes into the menu unless there is no icon or its
// menu is open. The menu is built afresh at every opening, so the rebuild
// waits until the menu is next wanted (opened, or asked for below).
void Refresh();
// Gives the icon the current tray image; tried again 40 ms later while the
// menu is open.
void UpdateMenuBarIcon();
// The program's status item; null until created.
TrayStatusItem* eStatusItem();
// The status menu's own icon, the fallback of the chosen one; null before
// the status menu is created and after it is removed.
TrayIconImageRef DefaultIcon();
// Where the status menu tells what happens to it; lives as long as the
// program.
StatusMenuNotifier& Notifier();
// What the menu asks of the folder menus and the tray-icon chooser. Not
// owned: it outlives every status item. Null puts back the base answers.
void InstallParts(StatusMenuParts* parts);
StatusMenuParts& Parts();
// Held by the shortcut while it keeps the menu shut (recording a new
// shortcut, quitting); a click then opens no menu.
void SetPopupBlocked(bool blocked);
// The flag above, or a modal window is open.
bool PopupIsBlocked();

// ---- Building ------------------------------------------------------------------------
// Builds the menu and makes it current; the open menu unchanged while it is
// open; null without a status item. A failed build keeps the previous menu.
QMenu* BuildCurrentMenu();
// The same with the snapshot given.
QMenu* BuildCurrentMenuFrom(const ApplicationEntryList& snapshot);
// The menu of one snapshot; the "App Actions" submenus fill themselves when
// first shown. Throws when a piece cannot be made.
QMenu* BuildMenu(const ApplicationEntryList& snapshot);
TrayMenu* NewMenu(const QString& title);
TrayMenuItem* AppendItem(QMenu* menu, const QString& title, const QString& command, const ApplicationEntryRef& entry,
                         bool enabled, const QString& symbol);
void AddSeparator(QMenu* menu);
QString CaptionForApplication(const ApplicationEntryRef& entry);
// A title as a menu shows it: "&" is no mnemonic, a long one is shortened.
QString MenuText(const QString& title);
void AssignApplicationIcon(QAction* item, const ApplicationEntryRef& entry);
void AppendApplicationRow(QMenu* menu, const ApplicationEntryRef& entry);
void AppendApplicationActions(QMenu* menu, const ApplicationEntryRef& entry);
// Returns the "Help and Support" row, whose submenu the caller gives it.
TrayMenuItem* AppendStandardCommands(QMenu* menu);
void StyleApplicationItem(QMenu* menu, TrayMenuItem* item, const ApplicationEntryRef& entry);
void AppendFolderRow(QMenu* menu, const ApplicationEntryRef& entry);

// ---- Queue and dispatch -----------------------------------------------------------------
// Queues the command 1 ms ahead; nothing for an empty command or without a
// status item. "hideall" captures the applications to hide now.
void QueueAction(const QString& command, const ApplicationEntryRef& entry);
void QueueFolderAction(const std::shared_ptr<FolderMenuTarget>& target);
// Drops every queued folder open.
void CancelFolderActions();
// Runs one command word (the dispatcher calls it once the menu has closed).
void PerformAction(const QString& command, const ApplicationEntryRef& entry);
// True when the icon exists, no menu command waits to run and the menu is
// not open.
bool CanOpenFromShortcut();

// The program's own commands, carried out by the application object, which
// installs the handler. The entry is null but for Sample and Information.
using ProgramCommandHandler = std::function<void(StatusMenuProgramCommand command, const ApplicationEntryRef& entry)>;
void SetProgramCommandHandler(ProgramCommandHandler handler);
// The program command a command word names, in any case ("welcome",
// "processes", "applications", "settings", "about", "help", "support",
// "releasenotes", "updates", "debug", "quitutility", "sample",
// "information"); none for another word.
std::optional<StatusMenuProgramCommand> ProgramCommandForWord(const QString& word);

} // namespace StatusMenuItem

/*
 * Wraps each menu item name in a function, so that a mistyped item fails to compile, where a
 * mistyped string would only give null at run time. The functions hold no state: each passes its
 * literal to MainMenuRegistry::Item, which walks the installed menus depth first and compares it
 * with the objectName. The literal must therefore equal that name exactly, case included. Until
 * MainMenuRegistry::SetMenus has run there is no tree to search, so a result has to be tested for
 * null before use.
 */
#pragma once

#include "windows/MainMenuRegistry.h"

#include <QAction>
#include <QMenu>

// The main menu's items, one accessor per item name. Each looks its item up
// afresh in the program's menu tree, submenus included, and gives null once
// the item has been removed. A submenu comes as the item that opens it; its
// menu() holds the entries.
namespace MainMenu {

// clang-format off
inline QAction* FileImportConfiguration() { return MainMenuRegistry::Item(QStringLiteral("FileImportConfiguration")); }
// WindowBase keeps this item's key out of a window for as long as that window's own Ctrl+W action
// is enabled, since two actions on one key would cancel each other.
inline QAction* FileClose() { return MainMenuRegistry::Item(QStringLiteral("FileClose")); }
inline QAction* EditUndo() { return MainMenuRegistry::Item(QStringLiteral("EditUndo")); }
inline QAction* EditCut() { return MainMenuRegistry::Item(QStringLiteral("EditCut")); }
inline QAction* EditCopy() { return MainMenuRegistry::Item(QStringLiteral("EditCopy")); }
inline QAction* EditPaste() { return MainMenuRegistry::Item(QStringLiteral("EditPaste")); }
inline QAction* EditClear() { return MainMenuRegistry::Item(QStringLiteral("EditClear")); }
inline QAction* EditSelectAll() { return MainMenuRegistry::Item(QStringLiteral("EditSelectAll")); }
inline QAction* EditFindSubMenu() { return MainMenuRegistry::Item(QStringLiteral("EditFindSubMenu")); }
inline QAction* EditFind() { return MainMenuRegistry::Item(QStringLiteral("EditFind")); }
// The name has no prefix for a parent menu; the search covers the whole tree, so where the item
// hangs makes no difference.
inline QAction* FindNext() { return MainMenuRegistry::Item(QStringLiteral("FindNext")); }
inline QAction* FindPrevious() { return MainMenuRegistry::Item(QStringLiteral("FindPrevious")); }
inline QAction* EditSpeech() { return MainMenuRegistry::Item(QStringLiteral("EditSpeech")); }
inline QAction* SpeechStartSpeaking() { return MainMenuRegistry::Item(QStringLiteral("SpeechStartSpeaking")); }
inline QAction* SpeechStopSpeaking() { return MainMenuRegistry::Item(QStringLiteral("SpeechStopSpeaking")); }
inline QAction* EditPreferences() { return MainMenuRegistry::Item(QStringLiteral("EditPreferences")); }
// A top-level menu is returned as its shared menuAction, not as the title seen in a window.
// ProgramMenuBar copies text, enabled and visible state from the shared action whenever it
// changes, so a change made here reaches the bars.
inline QAction* ViewMenu() { return MainMenuRegistry::Item(QStringLiteral("ViewMenu")); }
inline QAction* ViewCustomizeToolbar() { return MainMenuRegistry::Item(QStringLiteral("ViewCustomizeToolbar")); }
inline QAction* ViewToolbarView() { return MainMenuRegistry::Item(QStringLiteral("ViewToolbarView")); }
// WindowBVK marks this item for toolbar view mode 2, ToolbarViewText for mode 3 and
// ToolbarViewIconsText for any other mode.
inline QAction* ToolbarViewIcons() { return MainMenuRegistry::Item(QStringLiteral("ToolbarViewIcons")); }
inline QAction* ToolbarViewIconsText() { return MainMenuRegistry::Item(QStringLiteral("ToolbarViewIconsText")); }
inline QAction* ToolbarViewText() { return MainMenuRegistry::Item(QStringLiteral("ToolbarViewText")); }
// Follows the toolbar's size, not its view mode, so it can be marked together with one of the
// three mode items.
inline QAction* ToolbarViewSmall() { return MainMenuRegistry::Item(QStringLiteral("ToolbarViewSmall")); }
// WindowBVK rewrites this item's caption to match the toolbar's state, so find it by name and not
// by its text.
inline QAction* ViewHideShowToolbar() { return MainMenuRegistry::Item(QStringLiteral("ViewHideShowToolbar")); }
inline QAction* WindowMenu() { return MainMenuRegistry::Item(QStringLiteral("WindowMenu")); }
inline QAction* WindowShowProcesses() { return MainMenuRegistry::Item(QStringLiteral("WindowShowProcesses")); }
inline QAction* WindowShowMenuItems() { return MainMenuRegistry::Item(QStringLiteral("WindowShowMenuItems")); }
inline QAction* WindowMinimize() { return MainMenuRegistry::Item(QStringLiteral("WindowMinimize")); }
inline QAction* WindowZoom() { return MainMenuRegistry::Item(QStringLiteral("WindowZoom")); }
inline QAction* WindowBringAlltoFront() { return MainMenuRegistry::Item(QStringLiteral("WindowBringAlltoFront")); }
inline QAction* HelpMenu() { return MainMenuRegistry::Item(QStringLiteral("HelpMenu")); }
inline QAction* HelpHelp() { return MainMenuRegistry::Item(QStringLiteral("HelpHelp")); }
inline QAction* HelpReportaBug() { return MainMenuRegistry::Item(QStringLiteral("HelpReportaBug")); }
inline QAction* HelpDebugLog() { return MainMenuRegistry::Item(QStringLiteral("HelpDebugLog")); }
inline QAction* HelpReleaseNotes() { return MainMenuRegistry::Item(QStringLiteral("HelpReleaseNotes")); }
inline QAction* HelpAbout() { return MainMenuRegistry::Item(QStringLiteral("HelpAbout")); }
// A divider is found like any other entry, because the search compares names without asking what
// kind of action it has.
inline QAction* HelpBrenvikDivider() { return MainMenuRegistry::Item(QStringLiteral("HelpBrenvikDivider")); }
inline QAction* HelpBrenvik() { return MainMenuRegistry::Item(QStringLiteral("HelpBrenvik")); }
inline QAction* HelpCheckforUpdates() { return MainMenuRegistry::Item(QStringLiteral("HelpCheckforUpdates")); }
inline QAction* HelpDividerSection4() { return MainMenuRegistry::Item(QStringLiteral("HelpDividerSection4")); }
// clang-format on

} // namespace MainMenu

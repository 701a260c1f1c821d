/*
 * Answers the main menu's commands and keeps its items enabled, named and illustrated.
 * Event_MenuBarSelected runs at each opening of the menu bar: it enables the items, then applies
 * the symbol table. The action methods mostly hand their command to the module that owns the
 * window or service and return true for handled. That result goes back through HandleMenuCommand,
 * where false means the command is passed on.
 */
#include "app/App.h"

#include "app/PreferencesOpener.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/DebugLogListWindow.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "statusmenu/MenuSymbols.h"
#include "update/ProductWeb.h"
#include "update/ProgramServices.h"
#include "windows/MainMenuItems.h"
#include "windows/WindowHelpers.h"
#include "windows/WindowMenu.h"
#include "windows/messages/MsgBox.h"

#include <QUrl>

namespace {

// Item is a function rather than a QAction pointer, so the table can be built before the menu
// exists and finds the current item at each use.
struct MenuSymbol {
    QAction* (*Item)();
    const char* Symbol;
};

// Each row pairs a menu item with a desktop icon name, and one name may serve several items:
// "edit-find" marks both the Find submenu and its Find item. An item without a row gets no symbol
// from ApplyMenuSymbols.
const MenuSymbol kMenuSymbols[] = {
    {.Item = MainMenu::FileClose, .Symbol = "window-close"},
    {.Item = MainMenu::EditUndo, .Symbol = "edit-undo"},
    {.Item = MainMenu::EditCut, .Symbol = "edit-cut"},
    {.Item = MainMenu::EditCopy, .Symbol = "edit-copy"},
    {.Item = MainMenu::EditPaste, .Symbol = "edit-paste"},
    {.Item = MainMenu::EditClear, .Symbol = "edit-delete"},
    {.Item = MainMenu::EditSelectAll, .Symbol = "emblem-default"},
    {.Item = MainMenu::EditFindSubMenu, .Symbol = "edit-find"},
    {.Item = MainMenu::EditFind, .Symbol = "edit-find"},
    {.Item = MainMenu::FindNext, .Symbol = "go-down"},
    {.Item = MainMenu::FindPrevious, .Symbol = "go-up"},
    {.Item = MainMenu::EditSpeech, .Symbol = "audio-volume-high"},
    {.Item = MainMenu::SpeechStartSpeaking, .Symbol = "audio-volume-high"},
    {.Item = MainMenu::SpeechStopSpeaking, .Symbol = "media-playback-stop"},
    {.Item = MainMenu::EditPreferences, .Symbol = "preferences-system"},
    {.Item = MainMenu::ViewCustomizeToolbar, .Symbol = "configure-toolbars"},
    {.Item = MainMenu::ViewToolbarView, .Symbol = "view-restore"},
    {.Item = MainMenu::ToolbarViewIcons, .Symbol = "view-grid"},
    {.Item = MainMenu::ToolbarViewIconsText, .Symbol = "view-list-details"},
    {.Item = MainMenu::ToolbarViewText, .Symbol = "format-justify-left"},
    {.Item = MainMenu::ToolbarViewSmall, .Symbol = "zoom-out"},
    {.Item = MainMenu::ViewHideShowToolbar, .Symbol = "view-restore"},
    {.Item = MainMenu::WindowMinimize, .Symbol = "list-remove"},
    {.Item = MainMenu::WindowZoom, .Symbol = "view-fullscreen"},
    {.Item = MainMenu::WindowBringAlltoFront, .Symbol = "window-duplicate"},
    {.Item = MainMenu::HelpHelp, .Symbol = "help-browser"},
    {.Item = MainMenu::HelpReportaBug, .Symbol = "mail-message-new"},
    {.Item = MainMenu::HelpDebugLog, .Symbol = "utilities-terminal"},
    {.Item = MainMenu::HelpReleaseNotes, .Symbol = "x-office-document"},
    {.Item = MainMenu::HelpAbout, .Symbol = "dialog-information"},
    {.Item = MainMenu::HelpBrenvik, .Symbol = "view-grid"},
    {.Item = MainMenu::HelpCheckforUpdates, .Symbol = "system-software-update"},
    {.Item = MainMenu::WindowShowProcesses, .Symbol = "view-list-details"},
    {.Item = MainMenu::WindowShowMenuItems, .Symbol = "view-list-text"},
};

void Enable(QAction* item)
{
    // A missing item is passed over, so callers can hand in the result of a lookup directly. An
    // item that is already enabled is left untouched.
    if (item && !item->isEnabled()) {
        item->setEnabled(true);
    }
}

} // namespace

void App::Event_MenuBarSelected()
{
    Enable(MainMenu::EditPreferences());
    Enable(MainMenu::WindowShowProcesses());
    Enable(MainMenu::WindowShowMenuItems());
    Enable(MainMenu::FileImportConfiguration());
    // The text is set again at each opening, so a label changed elsewhere lasts only until the
    // menu bar is next opened.
    if (QAction* settings = MainMenu::EditPreferences()) {
        settings->setText(QStringLiteral("Settings…"));
    }
    // The window menu has its own enabling pass, which decides about the items that depend on
    // windows.
    WindowMenu::WindowMenuEnable();
    Enable(MainMenu::HelpCheckforUpdates());
    Enable(MainMenu::HelpAbout());
    Enable(MainMenu::HelpHelp());
    Enable(MainMenu::HelpReleaseNotes());
    Enable(MainMenu::HelpReportaBug());
    // Symbols are applied again at each opening, which also covers items created since the last
    // one.
    ApplyMenuSymbols();
}

void App::ApplyMenuSymbols()
{
    for (const MenuSymbol& row : kMenuSymbols) {
        // For the EditCopy row, for example, this passes the action returned by
        // MainMenu::EditCopy() and the name "edit-copy". The names are plain ASCII, so the Latin-1
        // conversion loses nothing.
        MenuSymbols::ApplyDesktop(row.Item(), QString::fromLatin1(row.Symbol));
    }
}

bool App::FileImportConfiguration_Action()
{
    // No document: the window offers its chooser.
    ShowImportConfiguration(nullptr, QString());
    return true;
}

bool App::EditPreferences_Action()
{
    PreferencesOpener::ShowPreferencesWindow();
    return true;
}

bool App::HelpAbout_Action()
{
    ProgramServices::ShowAboutWindow();
    return true;
}

bool App::HelpCheckforUpdates_Action()
{
    ProgramServices::ShowCheckForUpdates(QString(), false);
    return true;
}

bool App::HelpHelp_Action()
{
    // The host comes from ProductWeb, so the manual follows the maker's site if that changes; only
    // the path is fixed here. The same QUrl is opened, logged and shown to the user, so the three
    // cannot differ.
    const QUrl manual(QStringLiteral("https://") + ProductWeb::MakerWebSiteHost()
                      + QStringLiteral("/products/vantrel/manual.php"));
    // A failure is both logged and shown. The method still returns true afterwards, because the
    // command was handled even though no page opened.
    if (!Platform::Desktop().OpenWebPage(manual)) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not open its manual: ") + manual.toString());
        // F1 must not do nothing: say why, and where the manual is.
        MessageBoxes::MsgBox(QStringLiteral("The help could not be opened: no web browser is set up.\n\nChoose a "
                                            "default web browser in your desktop's settings, or open ")
                                 + manual.toString() + QStringLiteral(" in a browser yourself."),
                             false, true, false, nullptr);
    }
    return true;
}

bool App::WindowBringAlltoFront_Action()
{
    WindowHelpers::ActivateApplication();
    return true;
}

bool App::HelpReportaBug_Action()
{
    BugReporterWindows::ShowInteractiveBugReporter();
    return true;
}

bool App::HelpReleaseNotes_Action()
{
    ProductWeb::ShowReleaseNotes();
    return true;
}

bool App::Quit_Action()
{
    // False passes the command on, so this handler itself neither asks a question nor ends the
    // program. A caller must not read the result as a refused quit.
    return false;
}

bool App::HelpDebugLog_Action()
{
    DebugLogOpener::DebugLogShow();
    return true;
}

bool App::WindowShowProcesses_Action()
{
    // Instance is null when the running application object is not an App. The command then opens
    // nothing but still counts as handled.
    if (App* app = App::Instance()) {
        app->ShowProcessWindow();
    }
    return true;
}

bool App::WindowShowMenuItems_Action()
{
    if (App* app = App::Instance()) {
        app->ShowApplications();
    }
    return true;
}

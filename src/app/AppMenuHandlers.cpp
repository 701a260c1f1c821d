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

struct MenuSymbol {
    QAction* (*Item)();
    const char* Symbol;
};

const MenuSymbol kMenuSymbols[] = {
    {.Item = MainMenu::FileClose, .Symbol = "xmark"},
    {.Item = MainMenu::EditUndo, .Symbol = "arrow.uturn.backward"},
    {.Item = MainMenu::EditCut, .Symbol = "scissors"},
    {.Item = MainMenu::EditCopy, .Symbol = "doc.on.doc"},
    {.Item = MainMenu::EditPaste, .Symbol = "doc.on.clipboard"},
    {.Item = MainMenu::EditClear, .Symbol = "trash"},
    {.Item = MainMenu::EditSelectAll, .Symbol = "checkmark.circle"},
    {.Item = MainMenu::EditFindSubMenu, .Symbol = "magnifyingglass"},
    {.Item = MainMenu::EditFind, .Symbol = "magnifyingglass"},
    {.Item = MainMenu::FindNext, .Symbol = "chevron.down"},
    {.Item = MainMenu::FindPrevious, .Symbol = "chevron.up"},
    {.Item = MainMenu::EditSpeech, .Symbol = "speaker.wave.2"},
    {.Item = MainMenu::SpeechStartSpeaking, .Symbol = "speaker.wave.2"},
    {.Item = MainMenu::SpeechStopSpeaking, .Symbol = "stop"},
    {.Item = MainMenu::EditPreferences, .Symbol = "gearshape"},
    {.Item = MainMenu::ViewCustomizeToolbar, .Symbol = "slider.horizontal.3"},
    {.Item = MainMenu::ViewToolbarView, .Symbol = "rectangle"},
    {.Item = MainMenu::ToolbarViewIcons, .Symbol = "square.grid.2x2"},
    {.Item = MainMenu::ToolbarViewIconsText, .Symbol = "list.bullet.rectangle"},
    {.Item = MainMenu::ToolbarViewText, .Symbol = "text.alignleft"},
    {.Item = MainMenu::ToolbarViewSmall, .Symbol = "minus.magnifyingglass"},
    {.Item = MainMenu::ViewHideShowToolbar, .Symbol = "rectangle"},
    {.Item = MainMenu::WindowMinimize, .Symbol = "minus"},
    {.Item = MainMenu::WindowZoom, .Symbol = "arrow.up.left.and.arrow.down.right"},
    {.Item = MainMenu::WindowBringAlltoFront, .Symbol = "macwindow.on.rectangle"},
    {.Item = MainMenu::HelpHelp, .Symbol = "questionmark.circle"},
    {.Item = MainMenu::HelpReportaBug, .Symbol = "bubble.left.and.bubble.right"},
    {.Item = MainMenu::HelpDebugLog, .Symbol = "terminal"},
    {.Item = MainMenu::HelpReleaseNotes, .Symbol = "doc.text"},
    {.Item = MainMenu::HelpAbout, .Symbol = "info.circle"},
    {.Item = MainMenu::HelpBrenvik, .Symbol = "square.grid.2x2"},
    {.Item = MainMenu::HelpCheckforUpdates, .Symbol = "arrow.triangle.2.circlepath"},
    {.Item = MainMenu::WindowShowProcesses, .Symbol = "list.bullet.rectangle"},
    {.Item = MainMenu::WindowShowMenuItems, .Symbol = "list.bullet"},
};

void Enable(QAction* item)
{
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
    if (QAction* settings = MainMenu::EditPreferences()) {
        settings->setText(QStringLiteral("Settings…"));
    }
    WindowMenu::WindowMenuEnable();
    Enable(MainMenu::HelpCheckforUpdates());
    Enable(MainMenu::HelpAbout());
    Enable(MainMenu::HelpHelp());
    Enable(MainMenu::HelpReleaseNotes());
    Enable(MainMenu::HelpReportaBug());
    ApplyMenuSymbols();
}

void App::ApplyMenuSymbols()
{
    for (const MenuSymbol& row : kMenuSymbols) {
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
    const QUrl manual(QStringLiteral("https://") + ProductWeb::MakerWebSiteHost()
                      + QStringLiteral("/products/vantrel/manual.php"));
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
    return false;
}

bool App::HelpDebugLog_Action()
{
    DebugLogOpener::DebugLogShow();
    return true;
}

bool App::WindowShowProcesses_Action()
{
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

#include "app/App.h"

#include "app/CoreWhiteLabel.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/DebugLogListWindow.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "statusmenu/MenuSymbols.h"
#include "update/CoreBasicUIServices.h"
#include "update/CoreWhiteLabelWeb.h"
#include "windows/CoreBasicUIExtensions.h"
#include "windows/MainMenuItems.h"
#include "windows/WindowMenu.h"
#include "windows/messages/MsgBox.h"

#include <QUrl>

namespace {

struct MenuSymbol {
    QAction* (*Item)();
    const char* Symbol;
};

const MenuSymbol kMenuSymbols[] = {
    {MainMenu::FileClose, "xmark"},
    {MainMenu::EditUndo, "arrow.uturn.backward"},
    {MainMenu::EditCut, "scissors"},
    {MainMenu::EditCopy, "doc.on.doc"},
    {MainMenu::EditPaste, "doc.on.clipboard"},
    {MainMenu::EditClear, "trash"},
    {MainMenu::EditSelectAll, "checkmark.circle"},
    {MainMenu::EditFindSubMenu, "magnifyingglass"},
    {MainMenu::EditFind, "magnifyingglass"},
    {MainMenu::FindNext, "chevron.down"},
    {MainMenu::FindPrevious, "chevron.up"},
    {MainMenu::EditSpeech, "speaker.wave.2"},
    {MainMenu::SpeechStartSpeaking, "speaker.wave.2"},
    {MainMenu::SpeechStopSpeaking, "stop"},
    {MainMenu::EditPreferences, "gearshape"},
    {MainMenu::ViewCustomizeToolbar, "slider.horizontal.3"},
    {MainMenu::ViewToolbarView, "rectangle"},
    {MainMenu::ToolbarViewIcons, "square.grid.2x2"},
    {MainMenu::ToolbarViewIconsText, "list.bullet.rectangle"},
    {MainMenu::ToolbarViewText, "text.alignleft"},
    {MainMenu::ToolbarViewSmall, "minus.magnifyingglass"},
    {MainMenu::ViewHideShowToolbar, "rectangle"},
    {MainMenu::WindowMinimize, "minus"},
    {MainMenu::WindowZoom, "arrow.up.left.and.arrow.down.right"},
    {MainMenu::WindowBringAlltoFront, "macwindow.on.rectangle"},
    {MainMenu::HelpHelp, "questionmark.circle"},
    {MainMenu::HelpReportaBug, "bubble.left.and.bubble.right"},
    {MainMenu::HelpDebugLog, "terminal"},
    {MainMenu::HelpReleaseNotes, "doc.text"},
    {MainMenu::HelpAbout, "info.circle"},
    {MainMenu::HelpBrenvik, "square.grid.2x2"},
    {MainMenu::HelpCheckforUpdates, "arrow.triangle.2.circlepath"},
    {MainMenu::WindowShowProcesses, "list.bullet.rectangle"},
    {MainMenu::WindowShowMenuItems, "list.bullet"},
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
    CoreBasicUI::WindowMenuEnable();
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
    CoreWhiteLabel::ShowPreferencesWindow();
    return true;
}

bool App::HelpAbout_Action()
{
    CoreBasicUI::ShowAboutWindow();
    return true;
}

bool App::HelpCheckforUpdates_Action()
{
    CoreBasicUI::ShowCheckForUpdates(QString(), false);
    return true;
}

bool App::HelpHelp_Action()
{
    const QUrl manual(QStringLiteral("https://") + CoreWhiteLabel::MakerWebSiteHost()
                      + QStringLiteral("/products/vantrel/manual.php"));
    if (!Platform::Desktop().OpenWebPage(manual)) {
        CoreBasicUI::LogDebugLine(QStringLiteral("Vantrel could not open its manual: ") + manual.toString());
        // F1 must not do nothing: say why, and where the manual is.
        CoreBasicUI::MsgBox(QStringLiteral("The help could not be opened: no web browser is set up.\n\nChoose a "
                                           "default web browser in your desktop's settings, or open ")
                                + manual.toString() + QStringLiteral(" in a browser yourself."),
                            false, true, false, nullptr);
    }
    return true;
}

bool App::WindowBringAlltoFront_Action()
{
    CoreBasicUI::ActivateApplication();
    return true;
}

bool App::HelpReportaBug_Action()
{
    BugReporterWindows::ShowInteractiveBugReporter();
    return true;
}

bool App::HelpReleaseNotes_Action()
{
    CoreWhiteLabel::ShowReleaseNotes();
    return true;
}

bool App::Quit_Action()
{
    return false;
}

bool App::HelpDebugLog_Action()
{
    CoreBasicUI::DebugLogShow();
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

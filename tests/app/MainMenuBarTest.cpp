/*
 * Checks the menu tree, the enabling of its items, and who receives a command sent by an item, a
 * shortcut key or a direct dispatch. The tests work on the one menu bar object from
 * MenuBarMain::Instance(), whose items the registry and the named accessors look up. Enabling
 * comes first: a pass sets the items' state, and a disabled item does not act on its key. A
 * command then goes to the focused control, the front window and the application in turn, until
 * one takes it. Recording helpers note who was asked, and tests that need a front window wait
 * until it is active.
 */
#include "support/AppFixture.h"
#include "support/MenuCommandNames.h"
#include "support/MenuLook.h"

#include "controls/MenuCommandTarget.h"
#include "core/MakerWebSite.h"
#include "programwindows/applications/ApplicationsWindow.h"
#include "programwindows/processes/ProcessesWindow.h"
#include "update/AboutWindow.h"
#include "windows/MainMenuItems.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using TestSupport::Spin;

namespace {

// One expected item. The tree is flat: Parent names the row that an item belongs to, and the order
// of the rows is the order on screen with each submenu's items right behind it.
struct Row {
    const char* Parent; // "" for a menu of the bar
    const char* Name;
    const char* Caption;
    const char* Keys; // as Qt writes the key sequence
    bool AutoEnabled;
};

// The menu tree in display order; Command is Control. Quit is the
// framework's own command, which has no application menu here.
const Row kTree[] = {
    {"", "FileMenu", "&File", "", true},
    {"FileMenu", "FileImportConfiguration", "Import Menu Configuration…", "", false},
    {"FileMenu", "FileClose", "Close", "Ctrl+W", false},
    {"FileMenu", "FileQuitSeparator", "", "", true},
    {"FileMenu", "Quit", "Quit", "Ctrl+Q", true},
    {"", "EditMenu", "&Edit", "", true},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z", true},
    {"EditMenu", "UntitledMenu1", "", "", true},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", true},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", true},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", true},
    {"EditMenu", "EditClear", "&Delete", "", true},
    {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A", true},
    {"EditMenu", "UntitledSeparator2", "", "", true},
    {"EditMenu", "EditFindSubMenu", "Find", "", false},
    {"EditFindSubMenu", "EditFind", "Find", "Ctrl+F", false},
    {"EditFindSubMenu", "FindNext", "Next", "Ctrl+G; F3", false},
    {"EditFindSubMenu", "FindPrevious", "Previous", "Ctrl+Shift+G; Shift+F3", false},
    {"EditMenu", "EditSpeech", "Speech", "", false},
    {"EditSpeech", "SpeechStartSpeaking", "Start Speaking", "", false},
    {"EditSpeech", "SpeechStopSpeaking", "Stop Speaking", "", false},
    {"EditMenu", "UntitledMenu0", "", "", true},
    {"EditMenu", "EditPreferences", "Settings…", "Ctrl+,", false},
    {"", "ViewMenu", "&View", "", true},
    {"ViewMenu", "ViewCustomizeToolbar", "Customize Toolbar…", "", false},
    {"ViewMenu", "ViewToolbarView", "Toolbar View", "", true},
    {"ViewToolbarView", "ToolbarViewIcons", "Icons", "", false},
    {"ViewToolbarView", "ToolbarViewIconsText", "Icons && Text", "", false},
    {"ViewToolbarView", "ToolbarViewText", "Text", "", false},
    {"ViewToolbarView", "UntitledSeparator30", "", "", true},
    {"ViewToolbarView", "ToolbarViewSmall", "Small", "", false},
    {"ViewMenu", "ViewHideShowToolbar", "Show Toolbar", "Ctrl+|", false},
    {"", "WindowMenu", "&Window", "", true},
    {"WindowMenu", "WindowShowProcesses", "Processes…", "", false},
    {"WindowMenu", "WindowShowMenuItems", "Organize Menu…", "", false},
    {"WindowMenu", "WindowMinimize", "Minimize", "Ctrl+M", false},
    {"WindowMenu", "WindowZoom", "Maximize", "", false},
    {"WindowMenu", "UntitledSeparator4", "", "", true},
    {"WindowMenu", "WindowBringAlltoFront", "Bring All to Front", "", false},
    {"WindowMenu", "UntitledSeparator1", "", "", false},
    {"", "HelpMenu", "&Help", "", true},
    {"HelpMenu", "HelpHelp", "^0 Help", "F1; Ctrl+?", false},
    {"HelpMenu", "HelpReportaBug", "Contact Support…", "", false},
    {"HelpMenu", "HelpDebugLog", "Debug Log…", "", false},
    {"HelpMenu", "HelpDividerSection1", "", "", true},
    {"HelpMenu", "HelpReleaseNotes", "Release Notes…", "", false},
    {"HelpMenu", "HelpDividerSection2", "", "", true},
    {"HelpMenu", "HelpAbout", "About ^0…", "", false},
    {"HelpMenu", "HelpBrenvikDivider", "", "", true},
    {"HelpMenu", "HelpBrenvik", "Brenvik Apps", "", true},
    {"HelpMenu", "HelpDividerSection3", "", "", true},
    {"HelpMenu", "HelpCheckforUpdates", "Check for Updates…", "", false},
    {"HelpMenu", "HelpDividerSection4", "", "", false},
};

// Walks a menu depth first and writes each item as one line of five parts, the same form the
// expected rows are given. The parent's name is the menu's object name, so a submenu must carry
// the name of the item that opens it.
void Collect(QMenu* menu, QStringList& rows)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // The five parts go into a single arg() call, so a percent sign in a caption could not be
        // mistaken for a placeholder. A separator is written without text, like its row in kTree.
        rows << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                    .arg(menu->objectName(), action->objectName(), action->isSeparator() ? QString() : action->text(),
                         QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText),
                         MenuBarMain::IsAutoEnabled(action) ? QStringLiteral("auto") : QStringLiteral("-"));
        // The submenu's lines follow directly after the line of the item that opens it, which is
        // the order of kTree.
        if (action->menu()) {
            Collect(action->menu(), rows);
        }
    }
}

class MainMenuBarTest : public TestSupport::AppFixture {};

// A window with the program's menu bar that takes the commands it is given
// itself and records them.
class CommandWindow : public WindowBase {
public:
    // Without an argument the window takes the three commands that the shortcut key test presses;
    // a test that wants its own handlers passes an empty list.
    explicit CommandWindow(std::initializer_list<MenuCommand> taken = {MenuCommand::FindNext, MenuCommand::FindPrevious,
                                                                       MenuCommand::HelpHelp})
    {
        setCentralWidget(new QWidget);
        resize(300, 200);
        for (const MenuCommand command : taken) {
            // The handler returns true, which ends the command's way here, so the application is
            // not asked after it.
            AddMenuHandler(command, [this, command] {
                Commands << command;
                return true;
            });
        }
    }
    QList<MenuCommand> Commands;

protected:
    // Enables the two Find items for this window. An enabling pass starts from off, so without
    // this their keys would do nothing; Help needs no line here because the application enables
    // it.
    void MenuBarSelected() override
    {
        MainMenuRegistry::EnableItem(QStringLiteral("FindNext"));
        MainMenuRegistry::EnableItem(QStringLiteral("FindPrevious"));
    }
};

// A text field that takes menu commands when told to, and notes each one
// it is offered.
class TargetField : public QLineEdit, public MenuCommandTarget {
public:
    // Keeps a reference to the caller's list, so the field, the window and the application can
    // write into one list and their order can be compared. The list must outlive the use of the
    // field.
    explicit TargetField(QStringList& asked)
        : mAsked(asked)
    {
    }
    bool HandleMenuCommand(MenuCommand command) override
    {
        mAsked << QStringLiteral("field");
        // False passes the command on to the next in line, although the field has already noted
        // that it was asked.
        return Takes;
    }
    bool Takes = false;

private:
    QStringList& mAsked;
};

TEST_F(MainMenuBarTest, TheTreeHoldsEveryItemWithItsCaptionShortcutAndEnabling)
{
    QStringList expected;
    for (const Row& row : kTree) {
        // Builds the expected line in the same form as Collect, for example "FileMenu | FileClose
        // | Close | Ctrl+W | -".
        expected << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                        .arg(QString::fromUtf8(row.Parent), QString::fromUtf8(row.Name), QString::fromUtf8(row.Caption),
                             QString::fromUtf8(row.Keys),
                             row.AutoEnabled ? QStringLiteral("auto") : QStringLiteral("-"));
    }
    QStringList actual;
    for (QMenu* menu : MenuBarMain::Instance()->Menus()) {
        // Collect writes the items inside a menu but not the menu itself, so the line for a menu
        // of the bar is made here, with an empty parent and no keys.
        actual << QStringLiteral(" | %1 | %2 |  | auto").arg(menu->objectName(), menu->title());
        Collect(menu, actual);
    }
    // Comparing the joined text catches a missing, additional or misplaced item as well as a wrong
    // part, and a failure shows both trees in full.
    EXPECT_EQ(actual.join(u'\n').toStdString(), expected.join(u'\n').toStdString());

    // The menus of a window's bar are the same objects, in the same order.
    EXPECT_EQ(MainMenuRegistry::Menus(), MenuBarMain::Instance()->Menus());
    EXPECT_EQ(MenuBarMain::Instance(), MenuBarMain::Instance()) << "built once";
}

TEST_F(MainMenuBarTest, SeparatorRowsDrawOnlyTheirLine)
{
    QList<QMenu*> menus = MenuBarMain::Instance()->Menus();
    // The list grows while it is walked: each menu adds its direct submenus at the end, and the
    // size is read again in each round, so deeper levels are reached too. Taking direct children
    // alone keeps a menu from being listed twice.
    for (int index = 0; index < menus.size(); ++index) {
        menus += menus.at(index)->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QMenu* menu : std::as_const(menus)) {
        // Hidden and disabled rows are drawn too, so every separator shows.
        for (QAction* action : menu->actions()) {
            action->setVisible(true);
        }
        // An empty answer means that no separator in this menu was reported.
        EXPECT_EQ(TestSupport::FirstSeparatorWithMarks(*menu), QString());
    }
}

TEST_F(MainMenuBarTest, AccessorsFindItemsInSubmenusAndGiveNullOnceRemoved)
{
    // This item sits in the Find submenu of Edit, so finding it shows that the search goes below
    // the first level.
    ASSERT_NE(MainMenu::FindPrevious(), nullptr);
    EXPECT_EQ(MainMenu::FindPrevious()->text(), QStringLiteral("Previous"));
    ASSERT_NE(MainMenu::HelpDividerSection4(), nullptr);
    EXPECT_TRUE(MainMenu::HelpDividerSection4()->isSeparator());

    MainMenu::HelpMenu()->menu()->removeAction(MainMenu::HelpCheckforUpdates());
    // The accessor is called again rather than a pointer kept from before, since the item is no
    // longer part of the menu.
    EXPECT_EQ(MainMenu::HelpCheckforUpdates(), nullptr);
    // Neither the enabling pass nor the symbols mind a removed item.
    MenuBarMain::Instance()->RunEnablingPass();
}

TEST_F(MainMenuBarTest, EachOpeningStartsFromOffAndEnablesWhatApplies)
{
    // Sets two things wrongly by hand, an item switched on and a changed caption, which the pass
    // has to put right.
    MainMenu::EditFind()->setEnabled(true);
    MainMenu::EditPreferences()->setText(QStringLiteral("Preferences"));
    MenuBarMain::Instance()->RunEnablingPass();

    for (const char* name : {"WindowShowProcesses", "WindowShowMenuItems", "FileImportConfiguration", "EditPreferences",
                             "HelpAbout", "HelpHelp", "HelpDebugLog", "HelpReleaseNotes", "HelpReportaBug"}) {
        // The application answers for these items itself, so they are enabled although no window
        // is open.
        EXPECT_TRUE(MainMenuRegistry::Item(QString::fromLatin1(name))->isEnabled()) << name;
    }
    // Nobody enables these without a window in front.
    for (const char* name : {"EditFind", "FileClose", "WindowMinimize", "SpeechStartSpeaking"}) {
        // EditFind was switched on above, so finding it off shows that the pass clears the old
        // state before it enables anything.
        EXPECT_FALSE(MainMenuRegistry::Item(QString::fromLatin1(name))->isEnabled()) << name;
    }
    // The pass sets the caption anew as well, so the text changed above does not last.
    EXPECT_EQ(MainMenu::EditPreferences()->text(), QStringLiteral("Settings…"));
    // Auto-enabled items keep their state.
    EXPECT_TRUE(MainMenu::EditCopy()->isEnabled());
}

TEST_F(MainMenuBarTest, TheWindowInFrontEnablesItsOwnItems)
{
    // Until start-up counts as handled the process window does not open, and first() below would
    // have no element.
    Startup::SetApplicationStartupHandled(true);
    app()->ShowProcessWindow();
    ASSERT_EQ(Open<ProcessesWindow>().size(), 1);
    ProcessesWindow* window = Open<ProcessesWindow>().first();
    window->activateWindow();
    // Activation arrives through the event loop. The pass asks the window in front, so running it
    // earlier could miss this window.
    TestSupport::WaitUntil([&] { return window->IsActive; });

    MenuBarMain::Instance()->RunEnablingPass();
    // Close and Find were off without a window, as the test before shows; the active window is
    // what enables them.
    EXPECT_TRUE(MainMenu::FileClose()->isEnabled());
    EXPECT_TRUE(MainMenu::EditFind()->isEnabled());
}

TEST_F(MainMenuBarTest, AKeyEquivalentIsEnabledBeforeItIsMatched)
{
    // The starting point: without a pass so far the item is off, so its being on below comes from
    // the key event.
    ASSERT_FALSE(MainMenu::HelpHelp()->isEnabled());
    QWidget target;
    // Qt sends this event before it compares a key with the shortcuts, so a pass run here is in
    // time for the match. Help is merely the sign that a pass ran; the comma is the key of another
    // item.
    QKeyEvent key(QEvent::ShortcutOverride, Qt::Key_Comma, Qt::ControlModifier, QStringLiteral(","));
    QCoreApplication::sendEvent(&target, &key);
    EXPECT_TRUE(MainMenu::HelpHelp()->isEnabled());

    // A plain key runs no pass.
    MainMenu::HelpHelp()->setEnabled(false);
    // Help was switched off again just before, so it would come back on if a key without Ctrl
    // started a pass.
    QKeyEvent plain(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &plain);
    EXPECT_FALSE(MainMenu::HelpHelp()->isEnabled());

    // Ctrl and then the key in the same millisecond, as a quick typist or a
    // key sequence tool sends them, each in an event at the same place.
    for (const Qt::Key code : {Qt::Key_Control, Qt::Key_Comma}) {
        QKeyEvent quick(QEvent::ShortcutOverride, code, Qt::ControlModifier);
        // Both events get the same timestamp, and being made in the same loop body they may share
        // an address too. Code that knew an event by these alone would take the comma for the Ctrl
        // press it had already handled and skip the pass.
        quick.setTimestamp(4242);
        QCoreApplication::sendEvent(&target, &quick);
    }
    EXPECT_TRUE(MainMenu::HelpHelp()->isEnabled());
}

TEST_F(MainMenuBarTest, TheLinuxKeysGoBesideTheProgramsOwn)
{
    auto* window = new CommandWindow();
    window->Show(QString(), false);
    // The commands go to the window in front, so a key pressed before the window is active would
    // not be recorded by it.
    ASSERT_TRUE(TestSupport::WaitUntil([window] { return window->IsActive; }));
    // The keys belong to the items of the menu bar, so the window must have one for them to work
    // in it.
    ASSERT_NE(window->menuWidget(), nullptr);
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        MenuCommand command;
    };
    // Each command is listed with two keys, so both shortcuts of an item are tried: for example
    // Ctrl+G and F3 for Find Next.
    const Press presses[] = {
        {Qt::Key_G, Qt::ControlModifier, MenuCommand::FindNext},
        {Qt::Key_F3, Qt::NoModifier, MenuCommand::FindNext},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, MenuCommand::FindPrevious},
        {Qt::Key_F3, Qt::ShiftModifier, MenuCommand::FindPrevious},
        {Qt::Key_F1, Qt::NoModifier, MenuCommand::HelpHelp},
        {Qt::Key_Question, Qt::ControlModifier, MenuCommand::HelpHelp},
    };
    for (const Press& press : presses) {
        window->Commands.clear();
        // Sent to the native window rather than to a widget, so the press takes the usual way
        // through the enabling pass and the matching of shortcuts.
        QTest::keyClick(window->windowHandle(), press.key, press.modifiers);
        // Compares the whole list, so a key that ran its command twice or set off a second one
        // would fail.
        EXPECT_EQ(window->Commands, QList<MenuCommand>{press.command})
            << QKeySequence(press.key | press.modifiers).toString().toStdString();
    }
}

TEST_F(MainMenuBarTest, ACommandGoesToTheFrontWindowFirstThenToTheApplication)
{
    Startup::SetApplicationStartupHandled(true);
    app()->ShowProcessWindow();
    ProcessesWindow* window = Open<ProcessesWindow>().first();
    int taken = 0;
    // The handler refers to a local counter. The window is closed further down, before the counter
    // goes out of scope.
    window->AddMenuHandler(MenuCommand::HelpAbout, [&] {
        ++taken;
        return true;
    });
    window->activateWindow();
    TestSupport::WaitUntil([&] { return window->IsActive; });

    MenuBarMain::Instance()->Dispatch(MenuCommand::HelpAbout);
    EXPECT_EQ(taken, 1);
    // The window took the command, so the application was not asked and opened no About window.
    EXPECT_TRUE(Open<AboutWindow>().isEmpty());

    // With no window left in front, the same command now reaches the application.
    CloseWindows();
    MenuBarMain::Instance()->Dispatch(MenuCommand::HelpAbout);
    MenuBarMain::Instance()->Dispatch(MenuCommand::HelpAbout);
    EXPECT_EQ(Open<AboutWindow>().size(), 1) << "a second About brings the first forward";
}

TEST_F(MainMenuBarTest, HandlersOfTheApplication)
{
    // Some of the commands show a message, and each one has to be answered for the loop to go on.
    AnswerWith([](QWidget* window) { PressOk(window); });
    // Quit passes the command on; the other ten take it.
    EXPECT_FALSE(app()->Quit_Action());
    for (const MenuCommand command :
         {MenuCommand::EditPreferences, MenuCommand::HelpCheckforUpdates, MenuCommand::HelpHelp,
          MenuCommand::WindowBringAlltoFront, MenuCommand::HelpReportaBug, MenuCommand::HelpReleaseNotes,
          MenuCommand::WindowShowProcesses, MenuCommand::WindowShowMenuItems}) {
        EXPECT_TRUE(app()->HandleMenuCommand(command)) << command;
    }
    // One page in all: Help opens the manual, and none of the other commands tried here opens a
    // page.
    EXPECT_EQ(mDesktop->OpenedPages(),
              QList<QUrl>{QUrl(MakerWebSite::Address(QStringLiteral("/products/vantrel/manual.php")))});
    // A manual update check while offline says so, and Version History says
    // that this bundle ships no page.
    EXPECT_EQ(mShown.size(), 2);
    // Before start-up has completed the two Window commands open nothing
    // and leave the program where it was.
    Spin(10);
    // The short spin before this lets a window that opens by way of the event loop appear; without
    // it the list could be empty merely because it was looked at too early.
    EXPECT_TRUE(Open<ProcessesWindow>().isEmpty());
    EXPECT_TRUE(Open<ApplicationsWindow>().isEmpty());
}

TEST_F(MainMenuBarTest, EachItemOfTheTreeCarriesItsOwnCommand)
{
    // Every command, each of them taken by the window in front.
    QList<MenuCommand> every;
    // Collects the commands by counting up from 0 until a value has no item name. This relies on
    // the values having no gaps, as the count would stop at the first one.
    for (int value = 0; !MenuCommands::ItemName(MenuCommand(value)).isEmpty(); ++value) {
        every << MenuCommand(value);
    }
    // The empty list is written out because the default would add three handlers; the handlers for
    // all the collected commands follow below.
    auto* window = new CommandWindow(std::initializer_list<MenuCommand>{});
    for (const MenuCommand command : std::as_const(every)) {
        window->AddMenuHandler(command, [window, command] {
            window->Commands << command;
            return true;
        });
    }
    window->Show(QString(), false);
    ASSERT_TRUE(TestSupport::WaitUntil([window] { return window->IsActive; }));

    int commandItems = 0;
    for (const MenuBarMain::ItemSpec& row : MenuBarMain::Table()) {
        const QString name = QString::fromLatin1(row.Name);
        const std::optional<MenuCommand> command = MenuCommands::FromItemName(name);
        // A row carries a command when it lies inside a menu, opens no submenu and is not a
        // separator. FileClose does, while FileMenu (no parent), EditFindSubMenu (a submenu) and a
        // row with the caption "-" do not.
        const bool carriesOne = row.Parent[0] != '\0' && !row.Submenu && qstrcmp(row.Caption, "-") != 0;
        ASSERT_EQ(command.has_value(), carriesOne) << row.Name;
        if (!command) {
            continue;
        }
        ++commandItems;
        // The name must lead to the command and the command back to the same name, so two rows
        // with different names cannot share a command.
        EXPECT_EQ(MenuCommands::ItemName(*command).toString().toStdString(), row.Name);
        // Choosing the item runs that command and no other.
        QAction* item = MainMenuRegistry::Item(name);
        ASSERT_NE(item, nullptr) << row.Name;
        window->Commands.clear();
        // trigger() does nothing on a disabled item, and no enabling pass has been run for this
        // window's sake, so the item is switched on by hand.
        item->setEnabled(true);
        item->trigger();
        EXPECT_EQ(window->Commands, QList<MenuCommand>{*command}) << row.Name;
    }
    EXPECT_EQ(commandItems, every.size()) << "a command without an item, or two items with one";

    for (const char* name : {"", "EditMenu", "EditFindSubMenu", "UntitledMenu1", "editcopy", "EditCopy ", "Copy"}) {
        // Names must match exactly: another case, a blank at the end or a part of the name finds
        // nothing, nor do the names of menus and separators.
        EXPECT_EQ(MenuCommands::FromItemName(QString::fromLatin1(name)), std::nullopt) << '"' << name << '"';
    }
}

// While a handler is in place the application object takes the command.
class AppHandler {
public:
    // The list is held by reference inside the handler, so it has to outlive this object.
    AppHandler(MenuCommand command, QStringList& asked)
        : mCommand(command)
    {
        App::Instance()->AddMenuHandler(command, [&asked] {
            asked << QStringLiteral("app");
            return true;
        });
    }
    // Puts an empty handler in place of the recording one, which refers to the test's list and
    // must not be called once that list is gone.
    ~AppHandler() { App::Instance()->AddMenuHandler(mCommand, {}); }

private:
    MenuCommand mCommand;
};

TEST_F(MainMenuBarTest, ACommandGoesToTheFocusedControlThenTheFrontWindowThenTheApplication)
{
    // Asked is the exact order in which the receivers noted the command. SelectedByQt says whether
    // the field's text ends up selected, the one visible trace of Qt's own handling.
    struct Case {
        MenuCommand Command;
        bool FieldTakes;
        bool WindowTakes;
        const char* Asked;
        bool SelectedByQt;
    };
    // clang-format off
    const Case cases[] = {
        {MenuCommand::HelpDebugLog, true, true, "field", false},
        {MenuCommand::HelpDebugLog, false, true, "field, window", false},
        {MenuCommand::HelpDebugLog, false, false, "field, window, app", false},
        // Qt's own Select All of the field comes before the application.
        {MenuCommand::EditSelectAll, false, false, "field, window", true},
    };
    // clang-format on
    QStringList asked;
    auto* window = new CommandWindow(std::initializer_list<MenuCommand>{});
    auto* field = new TargetField(asked);
    window->setCentralWidget(field);
    bool windowTakes = false;
    for (const MenuCommand command : {MenuCommand::HelpDebugLog, MenuCommand::EditSelectAll}) {
        // Captures by reference, so the loop below can change the window's answer for each case
        // without adding the handler again.
        window->AddMenuHandler(command, [&] {
            asked << QStringLiteral("window");
            return windowTakes;
        });
    }
    // Both objects are declared after the list they write to, so they are destroyed, and their
    // handlers replaced, before it.
    const AppHandler debugLog(MenuCommand::HelpDebugLog, asked);
    const AppHandler selectAll(MenuCommand::EditSelectAll, asked);
    window->Show(QString(), false);
    ASSERT_TRUE(TestSupport::WaitUntil([window] { return window->IsActive; }));
    field->setFocus();
    // The focused control is asked first, so without the focus the word "field" would be missing
    // from the order.
    ASSERT_TRUE(TestSupport::WaitUntil([field] { return QApplication::focusWidget() == field; }));

    for (const Case& c : cases) {
        field->setText(QStringLiteral("some text"));
        // Clears the selection, so that selected text at the end of a round can come from that
        // round alone.
        field->deselect();
        asked.clear();
        field->Takes = c.FieldTakes;
        windowTakes = c.WindowTakes;
        MenuBarMain::Instance()->Dispatch(c.Command);
        // For Debug Log with nobody taking it the order is "field, window, app". For Select All it
        // stops at "field, window", because Qt's own action on the field deals with the command
        // before the application's turn.
        EXPECT_EQ(asked.join(QStringLiteral(", ")).toStdString(), c.Asked)
            << c.Command << " " << c.FieldTakes << c.WindowTakes;
        // Tells the last case from a command that got lost: the application was not asked, but the
        // text is selected.
        EXPECT_EQ(field->hasSelectedText(), c.SelectedByQt) << c.Command;
    }
}

} // namespace

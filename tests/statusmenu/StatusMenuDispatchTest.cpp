/*
 * Drives the status menu from a tray click or an action word to its effect, and checks what the
 * fixture recorded: control calls, signals, questions and messages. A choice made in an open menu
 * is queued and runs only once the menu has closed, so those tests trigger a row, hide the menu
 * and then wait with WaitUntil. QueueAction takes the same queue, while the effects of
 * PerformAction are checked as soon as it returns. Each test calls CreateMenu before it uses the
 * menu, because nothing is queued without a status item.
 */
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/TrayMenuItem.h"
#include "support/MessageFixture.h"
#include "support/StatusMenuFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

#include <csignal>
#include <stdexcept>

using namespace TestSupport;

namespace {

class StatusMenuDispatchTest : public StatusMenuFixture {
protected:
    // Clicks the tray icon and waits for the menu to be open.
    QMenu* Open()
    {
        // The second click must change nothing: the tests count one popped-up menu and one
        // MenuAboutToBuild for this pair of clicks.
        TrayItem()->Click();
        TrayItem()->Click();
        // ASSERT_TRUE needs a function that returns void, so a menu that never opens is only
        // recorded here and the test goes on with whatever OpenMenu returns.
        EXPECT_TRUE(WaitUntil([] { return StatusMenuItem::eStatusItem()->IsTracking(); }));
        return StatusMenuItem::eStatusItem()->OpenMenu();
    }
};

TEST_F(StatusMenuDispatchTest, AChoiceRunsOnlyAfterTheMenuHasClosed)
{
    Running(801, QStringLiteral("Notes"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    // The tray item carries no menu of its own. The click pops one up, which is why the opening is
    // counted in PoppedUpMenus.
    EXPECT_EQ(TrayItem()->Menu(), nullptr);
    QMenu* menu = Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Tray->Items().last()->PoppedUpMenus().size(), 1);

    // Rebuilds and icon changes wait for the open menu.
    StatusMenuItem::Refresh();
    EXPECT_EQ(StatusMenuItemTesting::CurrentMenu(), menu);

    QMenu* actions = Submenu(Submenu(menu, QStringLiteral("App Actions")), QStringLiteral("Notes"));
    Find(actions, QStringLiteral("Hide"))->trigger();
    // Turning the event loop gives a dispatch that ignored the open menu the time to run. Without
    // it the empty call list would prove nothing.
    Spin(120);
    EXPECT_TRUE(Control->Calls().isEmpty());
    EXPECT_EQ(StatusMenuItemTesting::PendingDispatches(), 1);

    // Tracking ends within hide() itself, but the queued choice needs a later turn of the event
    // loop, hence the wait below.
    menu->hide();
    EXPECT_FALSE(StatusMenuItem::eStatusItem()->IsTracking());
    ASSERT_TRUE(WaitUntil([this] { return !Control->Calls().isEmpty(); }));
    EXPECT_EQ(Control->Calls(), QStringList{QStringLiteral("hide:801")});
    EXPECT_FALSE(StatusMenuItemTesting::IsDispatching());
    // The dispatch rebuilt the menu: Notes now offers Show.
    EXPECT_NE(StatusMenuItemTesting::CurrentMenu(), menu);
    QMenu* rebuilt = Submenu(Submenu(StatusMenuItemTesting::CurrentMenu(), QStringLiteral("App Actions")),
                             QStringLiteral("Notes"));
    EXPECT_TRUE(Find(rebuilt, QStringLiteral("Show")));
}

// What the folder submenus hear: a build before the menu opens, and its
// closing once.
TEST_F(StatusMenuDispatchTest, OpeningAndClosingTheMenuIsTold)
{
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    // The spies are attached after CreateMenu, so a build made while creating the item is not
    // counted, only the one for the opening.
    QSignalSpy built(&StatusMenuItem::Notifier(), &StatusMenuNotifier::MenuAboutToBuild);
    QSignalSpy closed(&StatusMenuItem::Notifier(), &StatusMenuNotifier::MenuClosed);
    QMenu* menu = Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(built.count(), 1);
    EXPECT_EQ(closed.count(), 0);
    // The count is read with no event loop in between, so MenuClosed has to be emitted while the
    // menu hides, not posted for later.
    menu->hide();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(StatusMenuDispatchTest, AFailingCommandLeavesTheDispatcherFreeForTheNext)
{
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    QList<StatusMenuProgramCommand> ran;
    StatusMenuItem::SetProgramCommandHandler([&ran](StatusMenuProgramCommand command, const ApplicationEntryRef&) {
        ran.append(command);
        // The command is appended before the throw, so the failing About still counts towards the
        // two that the wait below expects.
        if (command == StatusMenuProgramCommand::About) {
            throw std::runtime_error("broken window");
        }
    });
    // Three words are queued back to back. The upper-case one must still find its command, and the
    // last, a default-constructed QString, must add neither a command nor a message, yet leave the
    // queue.
    StatusMenuItem::QueueAction(QStringLiteral("about"), nullptr);
    StatusMenuItem::QueueAction(QStringLiteral("SETTINGS"), nullptr);
    StatusMenuItem::QueueAction(QString(), nullptr);
    ASSERT_TRUE(WaitUntil([&ran] { return ran.size() == 2; }));
    EXPECT_EQ(ran,
              (QList<StatusMenuProgramCommand>{StatusMenuProgramCommand::About, StatusMenuProgramCommand::Settings}));
    // Exactly one message for three queued words: the exception is caught by the dispatcher and
    // told to the user, and Settings runs after it all the same.
    EXPECT_EQ(MenuMessages, QStringList{QStringLiteral("Vantrel could not complete that action. Please try again. If "
                                                       "this continues, use Help and Support to contact Brenvik.")});
    EXPECT_FALSE(StatusMenuItemTesting::IsDispatching());
    EXPECT_EQ(StatusMenuItemTesting::PendingDispatches(), 0);

    // Without a status item nothing is queued.
    StatusMenuItem::RemoveMenu();
    StatusMenuItem::QueueAction(QStringLiteral("about"), nullptr);
    EXPECT_EQ(StatusMenuItemTesting::PendingDispatches(), 0);
}

// Each row of the program's own runs its command; App Information hands over
// the row's application.
TEST_F(StatusMenuDispatchTest, EachProgramRowRunsItsOwnCommand)
{
    using Command = StatusMenuProgramCommand;
    const ApplicationEntryRef notesEntry = Running(802, QStringLiteral("Notes"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    struct Ran {
        Command Value;
        ApplicationEntryRef Entry;
    };
    QList<Ran> ran;
    StatusMenuItem::SetProgramCommandHandler([&ran](Command command, const ApplicationEntryRef& entry) {
        ran.append({command, entry});
    });
    struct Row {
        // Titles from the top of the menu down: the last one is the row to trigger, those before
        // it are the submenus that lead there.
        QStringList Path;
        Command Expected;
    };
    const QString help = QStringLiteral("Help and Support");
    const QString notes = QStringLiteral("Notes");
    const QString actions = QStringLiteral("App Actions");
    const Row rows[] = {
        {{QStringLiteral("Processes…")}, Command::Processes},
        {{QStringLiteral("Organize Menu…")}, Command::Applications},
        {{QStringLiteral("Settings…")}, Command::Settings},
        {{QStringLiteral("About Vantrel…")}, Command::About},
        {{QStringLiteral("Quit Vantrel")}, Command::QuitUtility},
        {{help, QStringLiteral("Vantrel Help…")}, Command::Help},
        {{help, QStringLiteral("Getting Started…")}, Command::Welcome},
        {{help, QStringLiteral("Contact Support…")}, Command::Support},
        {{help, QStringLiteral("Release Notes…")}, Command::ReleaseNotes},
        {{help, QStringLiteral("Check for Updates…")}, Command::Updates},
        {{help, QStringLiteral("Debug Log…")}, Command::DebugLog},
        {{actions, notes, QStringLiteral("App Information…")}, Command::Information},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path.join(QStringLiteral(" > ")).toStdString());
        ran.clear();
        // Built anew for each row, because a dispatch can rebuild the menu and pointers from the
        // previous round may no longer be valid.
        QMenu* menu = StatusMenuItem::BuildCurrentMenu();
        ASSERT_TRUE(menu);
        // Stops one title short of the end. App Actions, Notes, App Information… takes two steps
        // down and leaves the third title for Find; a path of one title takes none.
        for (qsizetype i = 0; i + 1 < row.Path.size(); ++i) {
            menu = Submenu(menu, row.Path[i]);
            ASSERT_TRUE(menu);
        }
        QAction* item = Find(menu, row.Path.last());
        ASSERT_TRUE(item);
        item->trigger();
        ASSERT_TRUE(WaitUntil([&ran] { return !ran.isEmpty(); }));
        EXPECT_TRUE(ran.first().Value == row.Expected) << int(ran.first().Value);
        const bool onEntry = row.Expected == Command::Information;
        // Checks both directions: App Information must hand over process 802, and no other row may
        // do so.
        EXPECT_EQ(ran.first().Entry && ran.first().Entry->ProcessID == 802, onEntry);
    }

    // Sampling is not offered to root, so its row may be missing here: the
    // word that row queues.
    ran.clear();
    StatusMenuItem::QueueAction(QStringLiteral("sample"), notesEntry);
    ASSERT_TRUE(WaitUntil([&ran] { return !ran.isEmpty(); }));
    EXPECT_TRUE(ran.first().Value == Command::Sample);
    EXPECT_EQ(ran.first().Entry, notesEntry);
}

TEST_F(StatusMenuDispatchTest, ForceQuitAsksFirstAndCopyProcessIDChecksTheInstance)
{
    const ApplicationEntryRef stuck = Running(811, QStringLiteral("Stuck"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());

    // The fixture answers the question with this value. Declined, the question is still asked but
    // no signal goes out; accepted, process 811 gets a single SIGKILL.
    ForceQuitAnswer = false;
    StatusMenuItem::PerformAction(QStringLiteral("forcequit"), stuck);
    EXPECT_EQ(Questions, QStringList{QStringLiteral("Force Quit Stuck?")});
    EXPECT_TRUE(Signals->Sent().isEmpty());
    ForceQuitAnswer = true;
    StatusMenuItem::PerformAction(QStringLiteral("forcequit"), stuck);
    EXPECT_EQ(Signals->Sent(), (QList<QPair<qint32, int>>{{811, SIGKILL}}));
    EXPECT_TRUE(MenuMessages.isEmpty());

    StatusMenuItem::PerformAction(QStringLiteral("copypid"), stuck);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("811"));
    // Only the workspace forgets the application; the test still holds its entry. The action
    // therefore has to check that the instance is running, as the process ID in the entry looks as
    // good as before.
    Workspace->RemoveApplication(stuck->NativeApplication);
    StatusMenuItem::PerformAction(QStringLiteral("copypid"), stuck);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("811"));
    EXPECT_EQ(MenuMessages, QStringList{QStringLiteral("That application instance is no longer running. Open Vantrel "
                                                       "again to select its current instance.")});

    // A refusal of the catalogue is shown as it stands.
    MenuMessages.clear();
    // The entry is still that of the removed application, so quitting is refused with a sentence
    // of its own, different from the one for copying the process ID.
    StatusMenuItem::PerformAction(QStringLiteral("quit"), stuck);
    EXPECT_EQ(MenuMessages,
              QStringList{QStringLiteral("The selected application has quit. Reopen the menu and try again.")});
}

// The real question, as the tray menu, the Applications and the Info
// windows ask it: Return presses Cancel and the application lives on.
TEST_F(StatusMenuDispatchTest, ReturnOnTheForceQuitQuestionCancels)
{
    const ApplicationEntryRef stuck = Running(811, QStringLiteral("Stuck"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    // Takes away the fixture's ready answer, so that a real message box is shown.
    StatusMenuItemTesting::SetForceQuitAnswer(nullptr);
    QStringList questions;
    QStringList pressed;
    // Set before the action, since the question has to be answered while PerformAction is still
    // running: the results are checked right after it returns.
    MessageBoxTesting::SetShownHook([&](QWidget* window) {
        if (auto* question = qobject_cast<QMessageBox*>(window)) {
            questions.append(question->text());
            pressed.append(PressReturnOnQuestion(window));
        }
    });
    StatusMenuItem::PerformAction(QStringLiteral("forcequit"), stuck);
    // The hook refers to the local lists above, so it must be gone before they are.
    MessageBoxTesting::SetShownHook({});
    EXPECT_EQ(questions, QStringList{QStringLiteral("Force Quit Stuck?")});
    EXPECT_EQ(pressed, QStringList{QStringLiteral("Cancel")});
    EXPECT_TRUE(Signals->Sent().isEmpty());
}

TEST_F(StatusMenuDispatchTest, HideAllCapturesAtTheChoiceAndRunsAfterTheMenuCloses)
{
    const ApplicationEntryRef first = Running(821, QStringLiteral("First"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    QMenu* menu = Open();
    Find(Submenu(menu, QStringLiteral("App Actions")), QStringLiteral("Hide All"))->trigger();
    // Starts between the choice and the closing of the menu. Hide All was chosen when only 821 was
    // running, so 822 must be left alone even though it runs by the time the dispatch does.
    const ApplicationEntryRef later = Running(822, QStringLiteral("Later"));
    menu->hide();
    ASSERT_TRUE(WaitUntil([this] { return Control->Calls().contains(QStringLiteral("hide:821")); }));
    // The wait above ends with the first hide. A wrong second one gets these further turns to show
    // up.
    Spin(50);
    EXPECT_FALSE(Control->Calls().contains(QStringLiteral("hide:822")));
    EXPECT_TRUE(first->NativeApplication->IsHidden());
    EXPECT_FALSE(later->NativeApplication->IsHidden());
}

TEST_F(StatusMenuDispatchTest, CreatingTwiceKeepsTheIconAndRemovingEndsAnOpenMenu)
{
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    TrayStatusItem* item = StatusMenuItem::eStatusItem();
    EXPECT_EQ(StatusMenuItem::CreateMenu(), QString());
    EXPECT_EQ(StatusMenuItem::eStatusItem(), item);
    // Removing the item may delete the open menu. QPointer then turns null, so the check below
    // accepts a deleted menu as well as a hidden one.
    QPointer<QMenu> menu = Open();
    StatusMenuItem::RemoveMenu();
    EXPECT_FALSE(StatusMenuItem::eStatusItem());
    EXPECT_TRUE(StatusMenuItemTesting::SavedMenuRefs().isEmpty());
    EXPECT_TRUE(!menu || !menu->isVisible());

    // CreateMenu reports failure through its return value: an empty string means the icon is
    // there, otherwise it is the text for the user and no status item is left behind.
    Tray->SetAvailable(false);
    EXPECT_EQ(StatusMenuItem::CreateMenu(), QStringLiteral("Vantrel cannot start because this desktop has no system "
                                                           "tray or StatusNotifierItem host for its icon."));
    EXPECT_FALSE(StatusMenuItem::eStatusItem());
}

} // namespace

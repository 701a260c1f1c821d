#include "statusmenu/TrayMenuItem.h"
#include "support/MessageFixture.h"
#include "support/StatusMenuFixture.h"

#include <QApplication>
#include <QClipboard>

#include <csignal>
#include <stdexcept>

using namespace TestSupport;

namespace {

class StatusMenuDispatchTest : public StatusMenuFixture {
protected:
    // Clicks the tray icon and waits for the menu to be open.
    QMenu* Open()
    {
        TrayItem()->Click();
        TrayItem()->Click();
        EXPECT_TRUE(WaitUntil([] { return StatusMenuItem::eStatusItem()->IsTracking(); }));
        return StatusMenuItem::eStatusItem()->OpenMenu();
    }
};

TEST_F(StatusMenuDispatchTest, AChoiceRunsOnlyAfterTheMenuHasClosed)
{
    Running(801, QStringLiteral("Notes"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    EXPECT_EQ(TrayItem()->Menu(), nullptr);
    QMenu* menu = Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Tray->Items().last()->PoppedUpMenus().size(), 1);

    // Rebuilds and icon changes wait for the open menu.
    StatusMenuItem::Refresh();
    EXPECT_EQ(StatusMenuItemTesting::CurrentMenu(), menu);

    QMenu* actions = Submenu(Submenu(menu, QStringLiteral("App Actions")), QStringLiteral("Notes"));
    Find(actions, QStringLiteral("Hide"))->trigger();
    Spin(120);
    EXPECT_TRUE(Control->Calls().isEmpty());
    EXPECT_EQ(StatusMenuItemTesting::PendingDispatches(), 1);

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

TEST_F(StatusMenuDispatchTest, AFailingCommandLeavesTheDispatcherFreeForTheNext)
{
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());
    QStringList ran;
    StatusMenuItem::SetProgramCommandHandler([&ran](const QString& command, const ApplicationEntryRef&) {
        ran.append(command);
        if (command == QLatin1String("about")) {
            throw std::runtime_error("broken window");
        }
    });
    StatusMenuItem::QueueAction(QStringLiteral("about"), nullptr);
    StatusMenuItem::QueueAction(QStringLiteral("SETTINGS"), nullptr);
    StatusMenuItem::QueueAction(QString(), nullptr);
    ASSERT_TRUE(WaitUntil([&ran] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("about"), QStringLiteral("settings")}));
    EXPECT_EQ(MenuMessages, QStringList{QStringLiteral("Vantrel could not complete that action. Please try again. If "
                                                       "this continues, use Help and Support to contact Brenvik.")});
    EXPECT_FALSE(StatusMenuItemTesting::IsDispatching());
    EXPECT_EQ(StatusMenuItemTesting::PendingDispatches(), 0);

    // Without a status item nothing is queued.
    StatusMenuItem::RemoveMenu();
    StatusMenuItem::QueueAction(QStringLiteral("about"), nullptr);
    EXPECT_EQ(StatusMenuItemTesting::PendingDispatches(), 0);
}

TEST_F(StatusMenuDispatchTest, ForceQuitAsksFirstAndCopyProcessIDChecksTheInstance)
{
    const ApplicationEntryRef stuck = Running(811, QStringLiteral("Stuck"));
    ASSERT_EQ(StatusMenuItem::CreateMenu(), QString());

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
    Workspace->RemoveApplication(stuck->NativeApplication);
    StatusMenuItem::PerformAction(QStringLiteral("copypid"), stuck);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("811"));
    EXPECT_EQ(MenuMessages, QStringList{QStringLiteral("That application instance is no longer running. Open Vantrel "
                                                       "again to select its current instance.")});

    // A refusal of the catalogue is shown as it stands.
    MenuMessages.clear();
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
    StatusMenuItemTesting::SetForceQuitAnswer(nullptr);
    QStringList questions;
    QStringList pressed;
    MessageBoxTesting::SetShownHook([&](QWidget* window) {
        if (auto* question = qobject_cast<QMessageBox*>(window)) {
            questions.append(question->text());
            pressed.append(PressReturnOnQuestion(window));
        }
    });
    StatusMenuItem::PerformAction(QStringLiteral("forcequit"), stuck);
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
    const ApplicationEntryRef later = Running(822, QStringLiteral("Later"));
    menu->hide();
    ASSERT_TRUE(WaitUntil([this] { return Control->Calls().contains(QStringLiteral("hide:821")); }));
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
    QPointer<QMenu> menu = Open();
    StatusMenuItem::RemoveMenu();
    EXPECT_FALSE(StatusMenuItem::eStatusItem());
    EXPECT_TRUE(StatusMenuItemTesting::SavedMenuRefs().isEmpty());
    EXPECT_TRUE(!menu || !menu->isVisible());

    Tray->SetAvailable(false);
    EXPECT_EQ(StatusMenuItem::CreateMenu(), QStringLiteral("Vantrel cannot start because this desktop has no system "
                                                           "tray or StatusNotifierItem host for its icon."));
    EXPECT_FALSE(StatusMenuItem::eStatusItem());
}

} // namespace

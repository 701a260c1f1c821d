/*
 * Checks the window menu against real open windows: which ones it lists, under what captions, and
 * which one carries the check mark. Tests open windows through the fixture, let WindowMenu build
 * or refresh the entries, then read the result back from the actions of the shared menu tree.
 * Activation and minimising arrive through the event loop, so tests wait for the window's own
 * state to change before they refresh the menu and compare.
 */
#include "support/WindowFixture.h"

#include "windows/WindowMenu.h"
#include "windows/WindowMenuItem.h"

using TestSupport::RecordingWindow;
using TestSupport::WaitUntil;
using TestSupport::WindowFixture;

namespace {

class WindowMenuTest : public WindowFixture {
protected:
    QList<WindowMenuItem*> WindowItems() const
    {
        QList<WindowMenuItem*> items;
        const QList<QAction*> actions = mTree->WindowMenu()->actions();
        for (QAction* action : actions) {
            // The cast gives null for an action of another kind, so fixed commands in the same
            // menu never count as windows.
            if (auto* item = qobject_cast<WindowMenuItem*>(action)) {
                items.append(item);
            }
        }
        return items;
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (WindowMenuItem* item : WindowItems()) {
            captions << item->text();
        }
        return captions;
    }

    QStringList Checked() const
    {
        QStringList checked;
        for (WindowMenuItem* item : WindowItems()) {
            if (item->isChecked()) {
                checked << item->text();
            }
        }
        return checked;
    }
};

TEST_F(WindowMenuTest, ListsEachOpenWindowOnceAndChecksTheFrontOne)
{
    auto* first = Open(QStringLiteral("Processes"));
    auto* second = Open(QStringLiteral("Vantrel - Info"));
    auto* third = Open(QStringLiteral("Tom & Jerry"));
    third->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return third->IsActive; }));

    // Building repeatedly must replace the entries: if each pass appended, three windows would
    // give nine captions here.
    for (int i = 0; i < 3; ++i) {
        WindowMenu::WindowMenuCreate();
    }
    WindowMenu::WindowMenuEnable();
    // The expected order is the reverse of opening. The ampersand is doubled because Qt takes a
    // single one in an action's text as a mnemonic marker.
    EXPECT_EQ(Captions(),
              (QStringList{QStringLiteral("Tom && Jerry"), QStringLiteral("Info"), QStringLiteral("Processes")}));
    EXPECT_EQ(Checked(), QStringList{QStringLiteral("Tom && Jerry")});
    for (WindowMenuItem* item : WindowItems()) {
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_TRUE(mTree->Item(QStringLiteral("WindowBringAlltoFront"))->isEnabled());
    EXPECT_TRUE(mTree->Item(QStringLiteral("HelpDebugLog"))->isEnabled());
    EXPECT_TRUE(mTree->Item(QStringLiteral("EditPreferences"))->isEnabled());

    // Bringing another window forward moves the check mark to it alone.
    first->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return first->IsActive; }));
    // The prefix is in capitals here and must still be dropped. The test does not build the menu
    // again, so the refresh alone has to leave the new caption in place.
    second->setWindowTitle(QStringLiteral("VANTREL - Renamed"));
    WindowMenu::WindowMenuEnable();
    EXPECT_EQ(Checked(), QStringList{QStringLiteral("Processes")});
    EXPECT_TRUE(Captions().contains(QStringLiteral("Renamed")));
}

TEST_F(WindowMenuTest, LeavesOutWindowsThatAreNotListed)
{
    Open(QStringLiteral("Listed"));
    auto* optedOut = Open(QStringLiteral("Opted out"));
    optedOut->IncludeInWindowMenu = false;
    auto* palette = Open(QStringLiteral("Palette"));
    palette->SetType(WindowBase::kFloating);
    // Shown again after the type change, so that its type and not its being hidden is what keeps
    // it out.
    palette->show();
    auto* dialog = Open(QStringLiteral("Dialog"));
    dialog->SetType(WindowBase::kMovableModal);
    dialog->show();
    auto* hidden = Open(QStringLiteral("Hidden"));
    hidden->hide();
    new RecordingWindow(QStringLiteral("Never shown"));

    WindowMenu::WindowMenuCreate();
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Listed")});
}

TEST_F(WindowMenuTest, AClosedWindowDropsOutAndItsStaleItemDoesNothing)
{
    auto* keep = Open(QStringLiteral("Keep"));
    QPointer<RecordingWindow> gone = Open(QStringLiteral("Gone"));
    WindowMenu::WindowMenuCreate();
    QPointer<WindowMenuItem> stale;
    for (WindowMenuItem* item : WindowItems()) {
        if (item->text() == QStringLiteral("Gone")) {
            stale = item;
        }
    }
    ASSERT_TRUE(stale);

    // An item kept from before the window went, while a new window (which may
    // take the old one's place in memory) is open.
    auto* kept = new WindowMenuItem(gone.data());
    gone->close(); // its closing rebuilds the menu without it
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Keep")});
    // Runs the deferred deletion now, as the next check needs the window destroyed and not merely
    // closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(gone);
    auto* newcomer = new RecordingWindow(QStringLiteral("Newcomer"));
    EXPECT_FALSE(kept->MenuItemSelected());
    EXPECT_FALSE(newcomer->isVisible());
    delete kept;

    keep->hide();
    // An empty list would skip this loop, but the visibility check after it would then fail, since
    // nothing else shows the window again.
    for (WindowMenuItem* item : WindowItems()) {
        ASSERT_EQ(item->Window(), keep);
        EXPECT_TRUE(item->MenuItemSelected()); // shows its window again
    }
    EXPECT_TRUE(keep->isVisible());
}

TEST_F(WindowMenuTest, AMinimisedFrontWindowLeavesNothingChecked)
{
    auto* back = Open(QStringLiteral("Back"));
    auto* front = Open(QStringLiteral("Front"));
    front->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return front->IsActive; }));
    WindowMenu::WindowMenuCreate();
    front->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return front->IsMinimized(); }));
    WindowMenu::WindowMenuEnable();
    EXPECT_EQ(Captions().size(), 2);
    // Both windows stay listed, yet the mark does not pass to the one behind.
    EXPECT_TRUE(Checked().isEmpty());
    Q_UNUSED(back);
}

TEST_F(WindowMenuTest, CaptionDropsOnlyTheProductPrefix)
{
    EXPECT_EQ(WindowMenu::WindowMenuCaption(QStringLiteral("vantrel - Processes")), QStringLiteral("Processes"));
    EXPECT_EQ(WindowMenu::WindowMenuCaption(QStringLiteral("Vantrel - ")), QString());
    // Without the dash the product name is part of the title and stays.
    EXPECT_EQ(WindowMenu::WindowMenuCaption(QStringLiteral("Vantrel Processes")), QStringLiteral("Vantrel Processes"));
    EXPECT_EQ(WindowMenu::WindowMenuCaption(QString()), QString());
}

} // namespace

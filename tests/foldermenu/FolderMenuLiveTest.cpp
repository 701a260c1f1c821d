/*
 * Drives a pinned folder's submenu through Qt popups, from opening it to the chosen file reaching
 * the opener. A test creates the root menu, pops it up and waits in the event loop, because the
 * listing arrives later and replaces the loading row in the open menu. The tests also cover
 * placement on the screen, a file replaced between listing and choice, reuse of the cache, and the
 * events that end a menu's wait for its listing. WaitingMenus and HasTrackingTimer show whether
 * such a wait is still running.
 */
#include "FolderMenuFixture.h"

#include "foldermenu/FolderMenu.h"
#include "foldermenu/FolderMenuItem.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuNotifier.h"
#include "statusmenu/TrayMenu.h"
#include "statusmenu/TrayStatusItem.h"

#include <QCoreApplication>
#include <QMenu>
#include <QScreen>
#include <QWheelEvent>

using namespace TestSupport;
using namespace FolderMenuController;

namespace {

// The pinned folder's submenu as the user meets it: opened while its listing
// runs, filled in place, and an item chosen and opened after verification.
class FolderMenuLiveTest : public FolderMenuFixture {
protected:
    void TearDown() override
    {
        // The menu goes before the base class destroys the status item and resets the controller.
        // It is still null if a test stopped before creating it.
        if (mMenu) {
            mMenu->hide();
        }
        delete mMenu;
        FolderMenuFixture::TearDown();
    }

    // Matches the exact text and returns null when there is no such row, which lets tests wait on
    // it until the listing has arrived.
    QAction* Find(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    FolderMenu* mMenu = nullptr;
};

TEST_F(FolderMenuLiveTest, AnOpenSubmenuFillsInAndAChosenFileOpensOnceVerified)
{
    QDir(mRoot).mkpath(QStringLiteral("Sub"));
    WriteFile(mRoot + QStringLiteral("/notes.txt"));
    BeginMenuSnapshot();
    mMenu = CreateRootMenu(mPin);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    EXPECT_EQ(mMenu->actions().last()->text(), QStringLiteral("Loading…"));
    EXPECT_TRUE(FolderMenuControllerTesting::HasTrackingTimer());

    ASSERT_TRUE(WaitUntil([this] { return Find(mMenu, QStringLiteral("notes.txt")) != nullptr; }));
    EXPECT_FALSE(FolderMenuControllerTesting::HasTrackingTimer());
    EXPECT_TRUE(FolderMenuControllerTesting::WaitingMenus().isEmpty());
    // Two rows stand above the two entries. Sub takes index 2 because folders come first; by name
    // alone, ignoring case, notes.txt would precede it.
    EXPECT_EQ(mMenu->actions().size(), 4);
    EXPECT_EQ(mMenu->actions().at(2)->text(), QStringLiteral("Sub"));
    EXPECT_TRUE(mMenu->actions().at(0)->isEnabled());

    // While the menu stays open the choice waits.
    mStatusItem->SetTrackingForTesting(true);
    Find(mMenu, QStringLiteral("notes.txt"))->trigger();
    // Runs the event loop for a while, so that an open which did not wait for the menu to close
    // would show up here.
    Spin(100);
    EXPECT_TRUE(mOpener->Opened().isEmpty());
    mMenu->hide();
    mStatusItem->SetTrackingForTesting(false);
    ASSERT_TRUE(WaitUntil([this] { return !mOpener->Opened().isEmpty(); }));
    EXPECT_EQ(mOpener->Opened().first().toLocalFile(), mRoot + QStringLiteral("/notes.txt"));
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(FolderMenuLiveTest, ASubmenuThatGrowsPastTheScreenWhileOpenScrollsToItsLastRow)
{
    for (int i = 0; i < 80; ++i) {
        // The number is padded to three digits, file000 to file079, so that sorting by name leaves
        // file079.txt as the last row.
        WriteFile(mRoot + QStringLiteral("/file%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    }
    BeginMenuSnapshot();
    mMenu = CreateRootMenu(mPin);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    ASSERT_EQ(mMenu->actions().last()->text(), QStringLiteral("Loading…"));
    ASSERT_TRUE(WaitUntil([this] { return Find(mMenu, QStringLiteral("file079.txt")) != nullptr; }));

    QAction* last = Find(mMenu, QStringLiteral("file079.txt"));
    // The menu is placed again after the rows have been laid out: past the
    // two thirds of the screen that laying it out alone stops at, and on the
    // screen. Its bottom edge is not asked for: the offscreen platform pushes
    // a window at the top down by the frame it pretends windows have, at a
    // time of its own.
    const QRect screen = mMenu->screen()->availableGeometry();
    EXPECT_TRUE(WaitUntil([this, screen] {
        // On a screen 600 high, two thirds are 400, so the height must be from 402 to 600.
        return mMenu->height() > screen.height() * 2 / 3 + 1 && mMenu->height() <= screen.height()
               && screen.contains(mMenu->geometry().topLeft());
    }));
    // Each event turns the wheel one notch down until the last row ends inside the menu. The limit
    // of 200 turns makes a menu that does not scroll fail the check below instead of looping
    // forever.
    for (int turn = 0; turn < 200 && mMenu->actionGeometry(last).bottom() >= mMenu->height(); ++turn) {
        const QPointF at(mMenu->width() / 2.0, mMenu->height() / 2.0);
        QWheelEvent wheel(at, mMenu->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(mMenu, &wheel);
    }
    EXPECT_LT(mMenu->actionGeometry(last).bottom(), mMenu->height());
}

// Opened beside a menu at the screen's right edge while its listing runs,
// the submenu widens with long names: it ends up left of that menu and on
// the screen, as it opens at once from the cache the next time.
TEST_F(FolderMenuLiveTest, ASubmenuThatWidensWhileOpenStaysBesideItsParentOnTheScreen)
{
    const QString name = QStringLiteral("The quarterly report of the northern region, second draft %1.txt");
    WriteFile(mRoot + QLatin1Char('/') + name.arg(1));
    WriteFile(mRoot + QLatin1Char('/') + name.arg(2));
    mMenu = CreateRootMenu(mPin);
    TrayMenu parent(QStringLiteral("Vantrel"));
    QAction* other = parent.addAction(QStringLiteral("Settings…"));
    // addMenu does not take ownership of the submenu, so TearDown still has to delete it.
    QAction* row = parent.addMenu(mMenu);
    parent.addAction(QStringLiteral("Quit Vantrel"));
    const QRect screen = parent.screen()->availableGeometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1: with columns 0 to 799
    // and a menu 200 wide, x is 600 and the menu covers 600 to 799.
    parent.popup(QPoint(screen.right() - parent.sizeHint().width() + 1, screen.top() + 40));
    ASSERT_TRUE(WaitUntil([&] { return parent.isVisible(); }));
    // The first pass fills the submenu while it is open; the second opens it from the cache, and
    // both must end in the same place.
    for (const int opening : {1, 2}) {
        SCOPED_TRACE(opening);
        // Moves the highlight to another row first, so that activating the submenu's row is a real
        // change in the second pass too.
        parent.setActiveAction(other);
        parent.setActiveAction(row);
        ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
        if (opening == 1) {
            EXPECT_EQ(mMenu->actions().last()->text(), QStringLiteral("Loading…"));
        }
        ASSERT_TRUE(WaitUntil([&] { return Find(mMenu, name.arg(2)) != nullptr; }));
        // Makes sure the long names have widened the menu; the narrow loading state could pass the
        // placement check without proving anything.
        ASSERT_GT(mMenu->width(), 300);
        // Demands that the two touch without overlapping: with the parent starting at column 600,
        // the submenu's last column must be 599.
        const auto besideOnScreen = [&] {
            return !mMenu->geometry().intersects(parent.geometry()) && screen.contains(mMenu->geometry())
                   && mMenu->geometry().right() + 1 == parent.geometry().left();
        };
        EXPECT_TRUE(WaitUntil(besideOnScreen))
            << "the submenu at " << mMenu->geometry().x() << "," << mMenu->geometry().y() << " " << mMenu->width()
            << " wide, its parent at " << parent.geometry().x() << " " << parent.width() << " wide";
        mMenu->hide();
        ASSERT_TRUE(WaitUntil([this] { return !mMenu->isVisible(); }));
    }
    parent.hide();
}

TEST_F(FolderMenuLiveTest, AFileReplacedAfterListingIsNotOpened)
{
    WriteFile(mRoot + QStringLiteral("/notes.txt"));
    mMenu = CreateRootMenu(mPin);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return Find(mMenu, QStringLiteral("notes.txt")) != nullptr; }));
    QAction* notes = Find(mMenu, QStringLiteral("notes.txt"));
    mMenu->hide();
    QFile::remove(mRoot + QStringLiteral("/notes.txt"));
    // File systems may hand out a freed inode number again at once. This file can take it, so that
    // the new notes.txt is less likely to look like the listed one.
    WriteFile(mRoot + QStringLiteral("/other"));
    WriteFile(mRoot + QStringLiteral("/notes.txt"));
    notes->trigger();
    ASSERT_TRUE(WaitUntil([this] { return !mMessages.isEmpty(); }));
    EXPECT_EQ(mMessages, QStringList{"This item changed. Reopen its parent menu."});
    EXPECT_TRUE(mOpener->Opened().isEmpty());
}

TEST_F(FolderMenuLiveTest, ASubmenuClosedWhileLoadingIsBuiltFromTheCacheNextTime)
{
    WriteFile(mRoot + QStringLiteral("/a"));
    mMenu = CreateRootMenu(mPin);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    mMenu->hide();
    EXPECT_FALSE(FolderMenuControllerTesting::HasTrackingTimer());
    EXPECT_TRUE(FolderMenuControllerTesting::WaitingMenus().isEmpty());
    // Closing the menu ends its wait but not the listing, whose result still reaches the cache.
    // The closed menu itself is not refilled and keeps its loading row until it is opened again.
    ASSERT_TRUE(WaitUntil([] { return FolderMenuControllerTesting::CacheKeys().size() == 1; }));
    EXPECT_EQ(mMenu->actions().last()->text(), QStringLiteral("Loading…"));
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    EXPECT_EQ(mMenu->actions().last()->text(), QStringLiteral("a"));
    EXPECT_FALSE(FolderMenuControllerTesting::HasTrackingTimer());
}

TEST_F(FolderMenuLiveTest, EndTrackingStopsEveryWait)
{
    mMenu = CreateRootMenu(mPin);
    // Leaves the running listing ample time to end during Shutdown, so that it need not be let go.
    FolderMenuControllerTesting::SetShutdownWait(5000);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    ASSERT_EQ(FolderMenuControllerTesting::WaitingMenus().size(), 1);
    EndTracking();
    // The widget is still on the screen here; EndTracking clears only the menu's own record of
    // being open and waiting.
    EXPECT_FALSE(mMenu->IsOpen);
    EXPECT_TRUE(mMenu->WaitingKey.isEmpty());
    EXPECT_FALSE(FolderMenuControllerTesting::HasTrackingTimer());
    Shutdown();
    mMenu->hide();
    // After Shutdown the menu can still be shown, but it no longer starts waiting for a listing.
    mMenu->popup(QPoint(10, 10));
    EXPECT_TRUE(FolderMenuControllerTesting::WaitingMenus().isEmpty());
}

// The status menu tells that it closed, or its status item goes while the
// menu is open (at quit): either way no folder submenu waits any longer.
TEST_F(FolderMenuLiveTest, TheStatusMenuClosingStopsEveryWait)
{
    mMenu = CreateRootMenu(mPin);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    ASSERT_EQ(FolderMenuControllerTesting::WaitingMenus().size(), 1);
    // The event loop does not run between the signal and the checks, so the waits have to end
    // within the emit itself.
    emit StatusMenuItem::Notifier().MenuClosed();
    EXPECT_FALSE(mMenu->IsOpen);
    EXPECT_TRUE(FolderMenuControllerTesting::WaitingMenus().isEmpty());
    EXPECT_FALSE(FolderMenuControllerTesting::HasTrackingTimer());
}

TEST_F(FolderMenuLiveTest, AStatusItemThatGoesWhileItsMenuIsOpenStopsEveryWait)
{
    mMenu = CreateRootMenu(mPin);
    mMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([this] { return mMenu->isVisible(); }));
    ASSERT_EQ(FolderMenuControllerTesting::WaitingMenus().size(), 1);
    // Marks the status menu as open, which makes the destruction below the case of an item that
    // goes while its menu is in use. As in TearDown, the item is unregistered first.
    mStatusItem->SetTrackingForTesting(true);
    StatusMenuItemTesting::SetStatusItem(nullptr);
    mStatusItem.reset();
    EXPECT_FALSE(mMenu->IsOpen);
    EXPECT_TRUE(FolderMenuControllerTesting::WaitingMenus().isEmpty());
}

} // namespace

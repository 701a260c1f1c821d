/*
 * Checks the placement arithmetic on plain rectangles, without opening a menu. Left gives the x of
 * a submenu from the position proposed for it, while Frame gives the whole rectangle for a wanted
 * size and top. Both are tables of cases with the expected result worked out by hand, and both
 * keep off the parent and its ancestors as long as a side has room.
 */
#include "statusmenu/SubmenuPlacement.h"

#include <gtest/gtest.h>

namespace {

// A 1280×800 screen; the status menu hangs from a tray at its top right.
TEST(SubmenuPlacement, BesideTheParentTurningAtTheEdgeAndNeverOverTheStatusMenu)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect statusMenu(1000, 24, 280, 500);
    const QRect actions(750, 300, 250, 300); // "App Actions", opened to the left
    const struct {
        const char* what;
        QRect parent;
        // Its size and top count as well as its x: an ancestor is in the way only if it overlaps
        // at that height. At top 350, a status menu ending at 324 leaves the right side free, one
        // ending at 524 does not.
        QRect proposed;
        QList<QRect> ancestors;
        // The side the chain has been growing to, which is tried first. From a parent at 750, a
        // submenu 200 wide then goes to 550.
        bool towardsLeft;
        // With no free side this clears the whole chain, 350 + 300 = 650. In the last case 500
        // does not fit the 300 on either side, so it goes right and is pushed back to 1280 - 500 =
        // 780, over its parent.
        int left;
    } cases[] = {
        {"room on the right", QRect(100, 24, 200, 400), QRect(300, 100, 220, 300), {}, false, 300},
        {"the screen's right edge turns it left", statusMenu, QRect(1280, 300, 250, 300), {}, false, 750},
        {"a third level goes on to the left, not over the status menu",
         actions,
         QRect(1000, 350, 200, 250),
         {statusMenu},
         true,
         550},
        {"a third level turns right where the left edge stops it",
         QRect(100, 300, 250, 300),
         QRect(-80, 350, 180, 200),
         {QRect(350, 24, 300, 300)},
         true,
         350},
        {"no side of the parent is free: past the whole chain",
         QRect(100, 300, 250, 300),
         QRect(-80, 350, 180, 200),
         {QRect(350, 24, 300, 500)},
         true,
         650},
        {"right of the parent is over the status menu: left instead",
         QRect(900, 300, 100, 100),
         QRect(1000, 320, 200, 100),
         {QRect(1000, 24, 280, 500)},
         false,
         700},
        {"below the status menu the right side is free",
         QRect(900, 600, 100, 100),
         QRect(1000, 620, 150, 100),
         {QRect(1000, 24, 280, 500)},
         false,
         1000},
        {"room on neither side: the roomier one, kept on the screen",
         QRect(300, 0, 680, 400),
         QRect(980, 0, 500, 300),
         {},
         false,
         780},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubmenuPlacement::Left(c.parent, c.proposed, screen, c.ancestors, c.towardsLeft), c.left) << c.what;
    }
}

// An open submenu whose rows changed: where it opens with them, from the
// top its first row lines up at. The status menu of the tray, 211 wide at
// the screen's right edge; a folder submenu that grew from "Loading…".
TEST(SubmenuPlacement, AMenuThatGrewWhileOpenStandsWhereItWouldHaveOpened)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect statusMenu(1069, 24, 211, 300);
    const struct {
        const char* what;
        QRect parent;
        QSize wanted;
        int top;
        QList<QRect> ancestors;
        bool towardsLeft;
        // Left of the status menu means 1069 - 397 = 672, so touching edges do not count as
        // overlap. For a parent from 420 to 900 the left has 420 and the right 380, so a width of
        // 500 goes left and is held at 0.
        QRect frame;
    } cases[] = {
        {"parent at the right edge: left of it, not over it",
         statusMenu,
         QSize(397, 90),
         100,
         {},
         false,
         QRect(672, 100, 397, 90)},
        {"a long name past the screen's edge: left of it all the same",
         statusMenu,
         QSize(526, 90),
         100,
         {},
         false,
         QRect(543, 100, 526, 90)},
        {"parent at the left edge: right of it",
         QRect(0, 24, 211, 300),
         QSize(526, 90),
         100,
         {},
         false,
         QRect(211, 100, 526, 90)},
        {"a third level that came from the left goes on to the left",
         QRect(600, 150, 250, 200),
         QSize(300, 90),
         180,
         {statusMenu},
         true,
         QRect(300, 180, 300, 90)},
        {"wider than the room on either side: the roomier side, on the screen",
         QRect(420, 24, 480, 300),
         QSize(500, 90),
         100,
         {},
         false,
         QRect(0, 100, 500, 90)},
        {"wider than the screen: as wide as the screen",
         statusMenu,
         QSize(1500, 90),
         100,
         {},
         false,
         QRect(0, 100, 1280, 90)},
        {"grown past the screen's bottom: pushed up",
         statusMenu,
         QSize(300, 400),
         600,
         {},
         false,
         QRect(769, 400, 300, 400)},
        {"taller than the screen: the screen's height, from its top",
         statusMenu,
         QSize(300, 1200),
         300,
         {},
         false,
         QRect(769, 0, 300, 800)},
    };
    for (const auto& c : cases) {
        const QRect frame = SubmenuPlacement::Frame(c.parent, c.wanted, c.top, screen, c.ancestors, c.towardsLeft);
        EXPECT_EQ(frame, c.frame) << c.what;
        // Holds for every case, even the oversized ones: the size is cut to the screen first, then
        // the position is moved, as with top 600 and height 400, which ends up at 400.
        EXPECT_TRUE(screen.contains(frame)) << c.what;
    }
}

} // namespace

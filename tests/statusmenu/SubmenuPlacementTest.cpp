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
        QRect proposed;
        QList<QRect> ancestors;
        bool towardsLeft;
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

} // namespace

/*
 * Computes where a submenu goes, from rectangles that share one coordinate system. Frame settles
 * size and height on the screen, then asks Left for the horizontal place; Left also works alone on
 * a rectangle already proposed.
 */
#include "statusmenu/SubmenuPlacement.h"

#include <algorithm>

namespace {

bool CoversNone(const QRect& menu, const QList<QRect>& others)
{
    return std::none_of(others.begin(), others.end(), [&](const QRect& other) { return menu.intersects(other); });
}

} // namespace

int SubmenuPlacement::Left(const QRect& parent, const QRect& proposed, const QRect& screen,
                           const QList<QRect>& ancestors, bool towardsLeft)
{
    const int width = proposed.width();
    // QRect::right() is the last column inside, hence the 1: a parent over 700 to 899 gives 900
    // here, and 500 for a submenu 200 wide on the left.
    const int right = parent.right() + 1;
    const int left = parent.left() - width;
    // Then past the whole chain, on either side.
    int chainLeft = parent.left();
    int chainRight = parent.right();
    for (const QRect& menu : ancestors) {
        chainLeft = std::min(chainLeft, menu.left());
        chainRight = std::max(chainRight, menu.right());
    }
    const int beyondLeft = chainLeft - width;
    const int beyondRight = chainRight + 1;
    const int sides[4] = {towardsLeft ? left : right, towardsLeft ? right : left,
                          towardsLeft ? beyondLeft : beyondRight, towardsLeft ? beyondRight : beyondLeft};
    // The first side that fits wins. On a screen of 0 to 999, 900 runs off the edge; if an
    // ancestor covers 500 to 699, 500 fails too and 300, left of the chain, is taken.
    for (const int x : sides) {
        const QRect there(x, proposed.top(), width, proposed.height());
        if (x >= screen.left() && x + width - 1 <= screen.right() && CoversNone(there, ancestors)) {
            return x;
        }
    }
    // Neither side holds it whole: the roomier one, pushed onto the screen.
    const int roomRight = screen.right() - parent.right();
    const int roomLeft = parent.left() - screen.left();
    const int x = roomRight >= roomLeft ? right : left;
    // The inner max keeps the clamp's limits in order when the submenu is wider than the screen;
    // it then starts at the left edge.
    return std::clamp(x, screen.left(), std::max(screen.left(), screen.right() - width + 1));
}

QRect SubmenuPlacement::Frame(const QRect& parent, const QSize& wanted, int top, const QRect& screen,
                              const QList<QRect>& ancestors, bool towardsLeft)
{
    // Bounding the height first keeps the clamp's upper limit from falling below the screen's top;
    // an invalid size of -1 becomes 0.
    const QSize size = wanted.boundedTo(screen.size()).expandedTo(QSize(0, 0));
    const int y = std::clamp(top, screen.top(), screen.bottom() - size.height() + 1);
    const QRect proposed(parent.right() + 1, y, size.width(), size.height());
    return {Left(parent, proposed, screen, ancestors, towardsLeft), y, size.width(), size.height()};
}

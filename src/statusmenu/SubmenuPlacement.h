#pragma once

#include <QList>
#include <QRect>

// Where a submenu of the status menu opens, left or right: beside its
// parent menu, on the side the menus before it went (to the right at
// first), turning to the other side at the screen's edge, and never over a
// menu of the chain that opened it (the status menu itself above all).
class SubmenuPlacement {
public:
    // The left edge for the submenu beside parent; proposed is where the
    // toolkit would put it (its size and height on the screen). ancestors are the menus the parent came from, the status menu first;
    // towardsLeft tells that the parent opened to the left of its own
    // parent. With neither side of the parent free, past the whole chain;
    // with no room there either, the side with more room, kept on the
    // screen.
    static int Left(const QRect& parent, const QRect& proposed, const QRect& screen, const QList<QRect>& ancestors,
                    bool towardsLeft);
    // Where an open submenu of the size it now wants stands once its rows
    // changed: as it would have opened with them, down from top (where its
    // first row lines up with its parent's row) and pushed up to keep its
    // bottom on the screen, no taller than the screen (it scrolls then),
    // and beside its parent by Left.
    static QRect Frame(const QRect& parent, const QSize& wanted, int top, const QRect& screen,
                       const QList<QRect>& ancestors, bool towardsLeft);
};

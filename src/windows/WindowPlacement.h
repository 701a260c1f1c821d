#pragma once

#include "foundation/WindowDimensions.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

// The arithmetic of placing a window, free of any window so it can be checked
// against any arrangement of screens. Coordinates are the desktop's, with the
// window's content area (below the title bar) as its frame.
namespace WindowPlacement {

struct ScreenArea {
    QRect Bounds;    // the whole screen
    QRect Available; // without the desktop's panels
};

struct Context {
    QList<ScreenArea> Screens; // the primary screen first
    qint64 MenuBarHeight = 0;  // the top panel's height on the primary screen
    qint64 FrameHeight = 0;    // title bar height of the window
    QRect Current;             // the window's content frame now
    QSize Minimum;
    QSize Maximum;
};

// The part of a screen where a window's content may start: below the
// screen's panels and the top panel, down to its available bottom.
QRect UsableArea(const ScreenArea& screen, qint64 menuBarHeight);

// Sets Top and Left to -1 where the window would not be reachable. A saved
// frame is tested against each screen's usable area (never against a sum of
// screen sizes): its title bar must lie at least one point below the top of
// that area, its content top at least 20 points above the area's bottom, and
// at least 20 points of its width must overlap the area. When both fields fail
// together but one of them alone passes with the current value of the other,
// only the other is dropped.
void FixTopLeft(WindowDimensions& dims, const Context& context);

// Cuts a Width or Height larger than the usable area of the screen that will
// hold the window, then brings them within the window's own limits; -1 stays.
void FixWidthHeight(WindowDimensions& dims, const Context& context);

// The top-left that centres a window on the primary screen: horizontally
// centred, one third of the way down its free height.
QPoint CenterTopLeft(const Context& context);

// The first screen that holds the whole window, else the one with the
// largest share of it; -1 when it lies on none. Screens may be any list.
qint64 ScreenIndex(const QRect& window, const QList<QRect>& screens);

// Where a window opens. Rects are the window's own area; the window
// manager's frame (title bar, borders) lies outside them by Frame.
struct Opening {
    std::optional<QRect> Saved; // where it was when it last closed
    QRect Current;              // its area now: the size it wants, its position if placed
    bool Placed = false;        // the program gave it a position of its own
    bool Resizable = true;      // whether a saved size applies
    QMargins Frame;
    QList<ScreenArea> Screens; // the primary screen first
    QPoint Pointer;
};

// The window's area as it opens: at its saved place, else where the program
// put it, else centred on the screen under the pointer; never larger than
// that screen's available area and with its whole frame on it.
QRect OpeningArea(const Opening& opening);

// Moves and cuts the area so that it and its frame lie within the bounds.
QRect KeepFrameWithin(const QRect& area, const QMargins& frame, const QRect& bounds);

// The screen whose available area holds most of the rect; when none holds
// any of it, the one nearest to it; -1 without screens.
qsizetype ScreenOfArea(const QRect& rect, const QList<ScreenArea>& screens);

// The screen holding the point, else the nearest one; -1 without screens.
qsizetype ScreenOfPoint(const QPoint& point, const QList<ScreenArea>& screens);

} // namespace WindowPlacement

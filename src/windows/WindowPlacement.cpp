/*
 * Computes where a window goes and how large it may be, using only the rectangles passed in. One
 * group repairs saved dimensions, where -1 means "leave as it is": FixTopLeft drops unreachable
 * coordinates, and FixWidthHeight then picks its screen from what remains, so it belongs second.
 * The other group serves OpeningArea, which chooses a position and a screen and lets
 * KeepFrameWithin cut and shift the result. Sums are done in 64 bits and narrowed to int when a
 * rectangle or point is built.
 */
#include "windows/WindowPlacement.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

namespace {

// How far a window must stay inside a screen to be reachable with the mouse.
constexpr qint64 kReachMargin = 20;

// Top and left are those of the content, so the title bar lies above top. The window may hang over
// the sides and the bottom, but not over the top.
bool ReachesArea(const QRect& area, qint64 frameHeight, qint64 top, qint64 left, qint64 width)
{
    const qint64 areaTop = area.y();
    const qint64 areaBottom = qint64(area.y()) + area.height();
    const qint64 areaLeft = area.x();
    const qint64 areaRight = qint64(area.x()) + area.width();
    // With an area from y 30 to 1025 and a title bar of 22, top may run from 53 to 1005. With the
    // area's left at 0 and a width of 400, left -380 still passes and -381 fails.
    return top >= areaTop + frameHeight + 1 && top <= areaBottom - kReachMargin
           && left + width >= areaLeft + kReachMargin && left <= areaRight - kReachMargin;
}

// The top panel the desktop reports belongs to the primary screen; the
// other screens' panels are already outside their available areas.
qint64 TopPanelHeight(const Context& context, qsizetype screenIndex)
{
    return screenIndex == 0 ? context.MenuBarHeight : 0;
}

// Index of the screen where a window at that top-left would be reachable; -1.
qsizetype ReachingScreen(const Context& context, qint64 top, qint64 left)
{
    for (qsizetype i = 0; i < context.Screens.size(); ++i) {
        const QRect area = UsableArea(context.Screens.at(i), TopPanelHeight(context, i));
        // The width tested is the window's present one, whatever width the dimensions being
        // repaired hold.
        if (ReachesArea(area, context.FrameHeight, top, left, context.Current.width())) {
            return i;
        }
    }
    return -1;
}

} // namespace

QRect UsableArea(const ScreenArea& screen, qint64 menuBarHeight)
{
    // The larger of the two limits wins, so a panel already left out of the available area is not
    // subtracted twice. With Available from y 25 to 1025, Bounds at y 0 and a panel of 30, the
    // result starts at 30 and is 995 high.
    const qint64 top = std::max<qint64>(screen.Available.y(), qint64(screen.Bounds.y()) + menuBarHeight);
    const qint64 bottom = qint64(screen.Available.y()) + screen.Available.height();
    return QRect(screen.Available.x(), int(top), screen.Available.width(), int(std::max<qint64>(0, bottom - top)));
}

void FixTopLeft(WindowDimensions& dims, const Context& context)
{
    if (dims.Top == -1 && dims.Left == -1) {
        return;
    }
    const qint64 currentTop = context.Current.y();
    const qint64 currentLeft = context.Current.x();
    // A field that is -1 is tested with the window's current coordinate, as that is where the
    // window would stay.
    const qint64 top = dims.Top != -1 ? dims.Top : currentTop;
    const qint64 left = dims.Left != -1 ? dims.Left : currentLeft;
    if (ReachingScreen(context, top, left) >= 0) {
        return;
    }
    if (dims.Top != -1 && dims.Left != -1) {
        // Top is tried first, so it is the one kept when either would pass alone. On a single 1920
        // by 1080 screen without panels, with the window now at x 200, a saved Top 100 and Left
        // 5000 keep Top and drop Left.
        if (ReachingScreen(context, dims.Top, currentLeft) >= 0) {
            dims.Left = -1;
            return;
        }
        if (ReachingScreen(context, currentTop, dims.Left) >= 0) {
            dims.Top = -1;
            return;
        }
    }
    // Also reached when only one field was given and it failed; the window then stays where it is.
    dims.Top = -1;
    dims.Left = -1;
}

void FixWidthHeight(WindowDimensions& dims, const Context& context)
{
    if (!context.Screens.isEmpty()) {
        const qint64 top = dims.Top != -1 ? dims.Top : context.Current.y();
        const qint64 left = dims.Left != -1 ? dims.Left : context.Current.x();
        qsizetype index = ReachingScreen(context, top, left);
        if (index < 0) {
            QList<QRect> bounds;
            for (const ScreenArea& screen : context.Screens) {
                bounds.append(screen.Bounds);
            }
            // With no reachable position, the screen holding the largest share of the current
            // frame decides; a result of -1 becomes 0, the primary screen.
            index = std::max<qint64>(0, ScreenIndex(context.Current, bounds));
        }
        const QRect area = UsableArea(context.Screens.at(index), TopPanelHeight(context, index));
        if (dims.Height > area.height()) {
            dims.Height = area.height() - context.FrameHeight - 1;
        }
        if (dims.Width > area.width()) {
            dims.Width = area.width();
        }
    }
    if (dims.Width != -1) {
        // The limits come after the cut, so a minimum larger than the screen wins over it, and the
        // maximum wins over the minimum.
        dims.Width = std::min<qint64>(std::max<qint64>(dims.Width, context.Minimum.width()), context.Maximum.width());
    }
    if (dims.Height != -1) {
        dims.Height = std::min<qint64>(std::max<qint64>(dims.Height, context.Minimum.height()),
                                       context.Maximum.height());
    }
}

QPoint CenterTopLeft(const Context& context)
{
    if (context.Screens.isEmpty()) {
        return context.Current.topLeft();
    }
    const ScreenArea& screen = context.Screens.first();
    const double free = double(screen.Available.height()) - context.Current.height() - context.FrameHeight;
    // With Bounds 1920 by 1080 at the origin, Available from y 30 with height 1050, a panel of 30,
    // a title bar of 22 and a window of 600 by 400, free is 628 and top is 209.33 + 30 + 22, cut
    // to 261; left is 960 - 300 = 660.
    qint64 top = qint64(
        std::trunc(free / 3.0 + double(screen.Bounds.y()) + context.MenuBarHeight + context.FrameHeight));
    // A window taller than the screen makes free negative; this keeps its title bar below the
    // panel.
    if (top < qint64(screen.Available.y()) + context.FrameHeight) {
        top = qint64(screen.Available.y()) + context.FrameHeight;
    }
    const qint64 left = qint64(
        std::trunc(screen.Bounds.x() + screen.Bounds.width() / 2.0 - context.Current.width() / 2.0));
    return QPoint(int(left), int(top));
}

qint64 ScreenIndex(const QRect& window, const QList<QRect>& screens)
{
    const qint64 h = window.height();
    const qint64 w = window.width();
    const qint64 area = h * w;
    QList<double> shares;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& screen = screens.at(i);
        // Relative to the screen's corner, the overlap is a clamp between 0 and the screen's size.
        const qint64 relLeft = qint64(window.x()) - screen.x();
        const qint64 relTop = qint64(window.y()) - screen.y();
        const qint64 x1 = std::max<qint64>(0, relLeft);
        const qint64 x2 = std::min<qint64>(relLeft + w, screen.width());
        const qint64 y1 = std::max<qint64>(0, relTop);
        const qint64 y2 = std::min<qint64>(relTop + h, screen.height());
        const qint64 overlap = (x2 < x1 || y2 < y1) ? 0 : (x2 - x1) * (y2 - y1);
        if (overlap == area) {
            return i;
        }
        shares.append(double(overlap) / double(area));
    }
    qint64 best = -1;
    double bestShare = 0.0;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        // Strictly greater, so a tie goes to the earlier screen and a share of 0 never replaces
        // -1.
        if (shares.at(i) > bestShare) {
            bestShare = shares.at(i);
            best = i;
        }
    }
    return best;
}

QRect KeepFrameWithin(const QRect& area, const QMargins& frame, const QRect& bounds)
{
    // Size is settled before position, because the right and bottom limits below depend on it. In
    // bounds 1000 wide at x 0 with borders of 5, an area 1200 wide at x -50 becomes 990 wide at x
    // 5.
    const qint64 width = std::max<qint64>(1, std::min<qint64>(area.width(),
                                                              qint64(bounds.width()) - frame.left() - frame.right()));
    const qint64 height = std::max<qint64>(1, std::min<qint64>(area.height(),
                                                               qint64(bounds.height()) - frame.top() - frame.bottom()));
    // The left and top edges win when even the cut frame cannot fit, so the
    // title bar and its buttons stay reachable.
    const qint64 leftMost = qint64(bounds.x()) + frame.left();
    const qint64 topMost = qint64(bounds.y()) + frame.top();
    // Uses x plus width, as QRect::right() is one less than the true edge.
    const qint64 rightMost = qint64(bounds.x()) + bounds.width() - frame.right() - width;
    const qint64 bottomMost = qint64(bounds.y()) + bounds.height() - frame.bottom() - height;
    const qint64 left = std::max(leftMost, std::min<qint64>(area.x(), rightMost));
    const qint64 top = std::max(topMost, std::min<qint64>(area.y(), bottomMost));
    return QRect(int(left), int(top), int(width), int(height));
}

namespace {

qint64 OverlapOf(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Squared distance from the point to the nearest point of the rect.
qint64 DistanceTo(const QRect& rect, const QPoint& point)
{
    // At most one of the differences on an axis is positive; a point inside gives 0. A point at x
    // 2019 beside a rect ending at 1919 is 100 away, which counts as 10000.
    const qint64 dx = std::max<qint64>({0, qint64(rect.x()) - point.x(), qint64(point.x()) - rect.right()});
    const qint64 dy = std::max<qint64>({0, qint64(rect.y()) - point.y(), qint64(point.y()) - rect.bottom()});
    return dx * dx + dy * dy;
}

qsizetype NearestScreen(const QPoint& point, const QList<ScreenArea>& screens)
{
    qsizetype best = -1;
    qint64 bestDistance = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const qint64 distance = DistanceTo(screens.at(i).Available, point);
        // The first screen is taken at any distance, so -1 is left only for an empty list.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

qsizetype ScreenOfArea(const QRect& rect, const QList<ScreenArea>& screens)
{
    qsizetype best = -1;
    qint64 bestOverlap = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const qint64 overlap = OverlapOf(rect, screens.at(i).Available);
        if (overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    // With no overlap at all, distance is measured from the rect's centre, not from its edges.
    return best >= 0 ? best : NearestScreen(rect.center(), screens);
}

qsizetype ScreenOfPoint(const QPoint& point, const QList<ScreenArea>& screens)
{
    for (qsizetype i = 0; i < screens.size(); ++i) {
        // Tests the whole screen, so a point over a desktop panel still belongs to that screen.
        if (screens.at(i).Bounds.contains(point)) {
            return i;
        }
    }
    return NearestScreen(point, screens);
}

QRect OpeningArea(const Opening& opening)
{
    if (opening.Screens.isEmpty()) {
        return opening.Current;
    }
    QRect area = opening.Current;
    qsizetype screen = -1;
    // A position given by the program wins over a saved one. In both cases the screen is chosen
    // with the frame included.
    if (opening.Placed) {
        screen = ScreenOfArea(area.marginsAdded(opening.Frame), opening.Screens);
    } else if (opening.Saved && opening.Saved->isValid()) {
        // A window of fixed size takes over only the saved position and keeps its current size.
        area.moveTopLeft(opening.Saved->topLeft());
        if (opening.Resizable) {
            area.setSize(opening.Saved->size());
        }
        screen = ScreenOfArea(area.marginsAdded(opening.Frame), opening.Screens);
    } else {
        // Cannot be -1 here, since an empty screen list has already returned.
        screen = ScreenOfPoint(opening.Pointer, opening.Screens);
        const QRect bounds = opening.Screens.at(screen).Available;
        const QRect framed = QRect(QPoint(0, 0), area.size()).marginsAdded(opening.Frame);
        // Centres the framed window, then adds the frame's margin to get back to the content. In
        // an available area of 1920 by 1050 at y 30, content of 600 by 400 with a title bar of 22
        // gets top 30 + 314 + 22 = 366.
        const qint64 left = bounds.x() + (qint64(bounds.width()) - framed.width()) / 2 + opening.Frame.left();
        const qint64 top = bounds.y() + (qint64(bounds.height()) - framed.height()) / 2 + opening.Frame.top();
        area.moveTopLeft(QPoint(int(left), int(top)));
    }
    return KeepFrameWithin(area, opening.Frame, opening.Screens.at(screen).Available);
}

} // namespace WindowPlacement

#include "windows/WindowPlacement.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

namespace {

// How far a window must stay inside a screen to be reachable with the mouse.
constexpr qint64 kReachMargin = 20;

bool ReachesArea(const QRect& area, qint64 frameHeight, qint64 top, qint64 left, qint64 width)
{
    const qint64 areaTop = area.y();
    const qint64 areaBottom = qint64(area.y()) + area.height();
    const qint64 areaLeft = area.x();
    const qint64 areaRight = qint64(area.x()) + area.width();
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
        if (ReachesArea(area, context.FrameHeight, top, left, context.Current.width())) {
            return i;
        }
    }
    return -1;
}

} // namespace

QRect UsableArea(const ScreenArea& screen, qint64 menuBarHeight)
{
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
    const qint64 top = dims.Top != -1 ? dims.Top : currentTop;
    const qint64 left = dims.Left != -1 ? dims.Left : currentLeft;
    if (ReachingScreen(context, top, left) >= 0) {
        return;
    }
    if (dims.Top != -1 && dims.Left != -1) {
        if (ReachingScreen(context, dims.Top, currentLeft) >= 0) {
            dims.Left = -1;
            return;
        }
        if (ReachingScreen(context, currentTop, dims.Left) >= 0) {
            dims.Top = -1;
            return;
        }
    }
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
    qint64 top = qint64(
        std::trunc(free / 3.0 + double(screen.Bounds.y()) + context.MenuBarHeight + context.FrameHeight));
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
        if (shares.at(i) > bestShare) {
            bestShare = shares.at(i);
            best = i;
        }
    }
    return best;
}

} // namespace WindowPlacement

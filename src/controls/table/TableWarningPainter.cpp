#include "controls/table/TableWarningPainter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

TableWarningPainter::Painter gPainter;

constexpr double kBadgeHeight = 16.0;
constexpr double kBadgeGap = 7.0;
constexpr double kRightMargin = 6.0;

// Stand-in until the status menu's painter is installed: the name, shortened
// to leave room, and one "!" badge for every kind of warning.
void PaintStandIn(QPainter* g, double width, double height, const QString& name, qint64 flags, double x, double y,
                  bool selected)
{
    // Without flags not even the name is drawn, so callers handle that case themselves, as
    // SidebarTable::PaintCellText does.
    if (flags == 0) {
        return;
    }
    const QFontMetricsF metrics(g->font());
    const double badgeWidth = kBadgeHeight;
    // The space is reserved before shortening, so the badge always follows the name: with width
    // 200 and x 24, 147 remain, and a name filling them puts the badge's right edge at 194, 6
    // short of the cell's end.
    const double room = width - x - kRightMargin - kBadgeGap - badgeWidth;
    const QString shown = metrics.elidedText(name, Qt::ElideRight, std::max(0.0, room));
    g->drawText(QPointF(x, y), shown);
    const double left = x + metrics.horizontalAdvance(shown) + kBadgeGap;
    const QRectF badge(left, (height - kBadgeHeight) / 2.0, badgeWidth, kBadgeHeight);
    // A selected row's badge takes the caller's pen, which suits the highlight; otherwise it keeps
    // the normal text colour even beside a red name.
    const QColor colour = selected ? g->pen().color() : QApplication::palette().color(QPalette::WindowText);
    g->save();
    g->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(badge, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
    g->setPen(QPen(colour, 1.0));
    g->drawPath(outline);
    g->drawText(badge, Qt::AlignCenter, QStringLiteral("!"));
    g->restore();
}

} // namespace

namespace TableWarningPainter {

void Install(Painter painter)
{
    gPainter = std::move(painter);
}

void PaintWarningName(QPainter* g, double width, double height, const QString& name, qint64 flags, double x, double y,
                      bool selected)
{
    if (!g) {
        return;
    }
    if (gPainter) {
        gPainter(g, width, height, name, flags, x, y, selected);
        return;
    }
    PaintStandIn(g, width, height, name, flags, x, y, selected);
}

} // namespace TableWarningPainter

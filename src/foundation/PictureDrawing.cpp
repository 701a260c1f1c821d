/*
 * Paints gradients one pen line at a time, each line's colour being a weighted mix of the two end
 * colours. The public painters check the surface first, then walk rows through one shared loop or
 * columns in a loop of their own; rows mix in RGB, columns in HSV. The glass effect is two such
 * bands stacked. The painter's pen is changed and not restored.
 */
#include "foundation/PictureDrawing.h"

#include "foundation/NilObjectException.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace PictureDrawing {

namespace {

// A painter that was never begun, or has already ended, is refused like a null one.
void RequirePainter(const QPainter* g)
{
    if (!g || !g->isActive() || !g->device()) {
        throw NilObjectException(QStringLiteral("A drawing surface is needed."));
    }
}

// Step i of n: the share of the start colour s and of the end colour u. No
// caller passes 0 steps; the start colour stands then.
void Shares(int i, int n, double& s, double& u)
{
    if (n == 0) {
        s = 1.0;
        u = 0.0;
        return;
    }
    // Step 1 of 4 gives 0.75 and 0.25; the two shares add up to 1.
    s = static_cast<double>(n - i) / n;
    u = static_cast<double>(i) / n;
}

QColor MixRgb(const QColor& start, const QColor& end, int i, int n)
{
    double s = 0;
    double u = 0;
    Shares(i, n, s, u);
    // The cast drops the fraction: from 0 to 255, step 1 of 2 gives 127.
    const auto mix = [&](int a, int b) { return std::clamp(static_cast<int>(a * s + b * u), 0, 255); };
    return QColor(mix(start.red(), end.red()), mix(start.green(), end.green()), mix(start.blue(), end.blue()));
}

QColor MixHsv(const QColor& start, const QColor& end, int i, int n)
{
    double s = 0;
    double u = 0;
    Shares(i, n, s, u);
    float h1 = 0, s1 = 0, v1 = 0, h2 = 0, s2 = 0, v2 = 0;
    start.toHsv().getHsvF(&h1, &s1, &v1);
    end.toHsv().getHsvF(&h2, &s2, &v2);
    // Qt gives grey a hue of -1; as a number to mix it is 0.
    h1 = std::max(h1, 0.0f);
    h2 = std::max(h2, 0.0f);
    // Hue is mixed as a plain number, not the shorter way round the colour circle: halfway from
    // 0.1 to 0.9 is 0.5, not 0.
    const auto mix = [&](double a, double b) { return std::clamp(a * s + b * u, 0.0, 1.0); };
    return QColor::fromHsvF(static_cast<float>(std::min(mix(h1, h2), 0.999999)), static_cast<float>(mix(s1, s2)),
                            static_cast<float>(mix(v1, v2)));
}

void SetLineColour(QPainter* g, const QColor& colour)
{
    // Changes a copy of the current pen, so its width survives; the solid style lets lines show
    // even after a NoPen.
    QPen pen = g->pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(colour);
    g->setPen(pen);
}

int RightEdge(const QPainter* g, int left, int width)
{
    // A line includes both its ends, so left 10 and width 5 end at 14.
    return width == -1 ? g->device()->width() : left + width - 1;
}

// Both first and last are painted, and a first above last paints nothing. The end colour is
// reached in full only when last equals steps.
void PaintRows(QPainter* g, int first, int last, int top, int left, int width, const QColor& startColor,
               const QColor& endColor, int steps)
{
    const int right = RightEdge(g, left, width);
    for (int i = first; i <= last; ++i) {
        SetLineColour(g, MixRgb(startColor, endColor, i, steps));
        g->drawLine(left, top + i, right, top + i);
    }
}

} // namespace

void PaintGradient(QPainter* g, int first, int height, int top, const QColor& startColor, const QColor& endColor,
                   int left, int width, bool horizontal)
{
    RequirePainter(g);
    if (horizontal) {
        for (int i = first; i <= width; ++i) {
            SetLineColour(g, MixHsv(startColor, endColor, i, width));
            g->drawLine(left + i, top, left + i, height - top - 1);
        }
        return;
    }
    PaintRows(g, first, height, top, left, width, startColor, endColor, height);
}

void PaintGradientNew(QPainter* g, bool horizontal, int left, int top, int width, int height, const QColor& startColor,
                      const QColor& endColor, int first, bool useCoreGraphics)
{
    RequirePainter(g);
    QPen pen = g->pen();
    pen.setWidth(1);
    g->setPen(pen);
    if (horizontal) {
        for (int i = first; i <= width; ++i) {
            SetLineColour(g, MixHsv(startColor, endColor, i, width));
            g->drawLine(left + i, top, left + i, top + height);
        }
        return;
    }
    if (useCoreGraphics) {
        // Runs over the full height whatever first says; rebuilding the colours from their three
        // channels drops any alpha.
        QLinearGradient gradient(0, top, 0, top + height);
        gradient.setColorAt(0, QColor(startColor.red(), startColor.green(), startColor.blue()));
        gradient.setColorAt(1, QColor(endColor.red(), endColor.green(), endColor.blue()));
        g->fillRect(QRectF(0, top, g->device()->width(), height), gradient);
        return;
    }
    PaintRows(g, first, height - 1, top, left, width, startColor, endColor, height);
}

void PaintGlass(QPainter* g, int left, int top, int width, int height, const QColor& upperStart, const QColor& upperEnd,
                const QColor& lowerStart, const QColor& lowerEnd, bool useCoreGraphics)
{
    // An odd height gives its extra row to the lower band: 25 splits into 12 and 13.
    const int half = height / 2;
    PaintGradientNew(g, false, left, top, width, half, upperStart, upperEnd, 0, useCoreGraphics);
    PaintGradientNew(g, false, left, top + half, width, height - half, lowerStart, lowerEnd, 0, useCoreGraphics);
}

} // namespace PictureDrawing

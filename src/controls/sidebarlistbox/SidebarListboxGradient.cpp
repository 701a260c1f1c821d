/*
 * Fills the surface with one horizontal line per point, blended from gradientTop to
 * gradientBottom, and draws topLine last so the gradient does not cover it. The lines run a point
 * past both sides, and g keeps topLine as its colour.
 */
#include "controls/sidebarlistbox/SidebarListbox.h"

#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

void SidebarListbox::PaintGradient(SidebarListboxGraphics& g, const QColor& topLine, const QColor& gradientTop,
                                   const QColor& gradientBottom)
{
    const qint64 height = qint64(g.Height());
    const double width = g.Width();
    for (qint64 i = 0; i <= height; ++i) {
        // A surface under one point high shows the top colour alone.
        const double a = height > 0 ? double(height - i) / double(height) : 1.0;
        const double b = height > 0 ? double(i) / double(height) : 0.0;
        // At height 20 and i 5, a red of 200 at the top and 100 at the bottom gives 175.
        g.DrawingColor = QColor(int(gradientBottom.red() * b + gradientTop.red() * a),
                                int(gradientBottom.green() * b + gradientTop.green() * a),
                                int(gradientBottom.blue() * b + gradientTop.blue() * a));
        g.DrawLine(-1, double(i), width + 1, double(i));
    }
    g.DrawingColor = topLine;
    g.DrawLine(-1, 0, width + 1, 0);
}

/*
 * Draws one image of a pair at its pixel size divided by the scale; with nothing to draw it
 * returns before the painter is checked.
 */
#include "foundation/PictureDrawing.h"

#include "foundation/DualPicture.h"
#include "foundation/NilObjectException.h"

#include <QPainter>

#include <algorithm>

namespace PictureDrawing {

void DrawPicture(QPainter* g, DualPicture* pair, int x, int y, int scale)
{
    if (!pair) {
        return;
    }
    QImage& picture = scale > 1 ? pair->Pic2x : pair->Pic;
    if (picture.isNull()) {
        return;
    }
    if (!g || !g->isActive()) {
        throw NilObjectException(QStringLiteral("A drawing surface is needed."));
    }
    SetResolution(picture, 72);
    // No caller passes a scale below 1; it draws at pixel size.
    const double divisor = std::max(scale, 1);
    // At scale 2 a 32 x 32 image covers 16 x 16.
    g->drawImage(QRectF(x, y, picture.width() / divisor, picture.height() / divisor), picture);
}

} // namespace PictureDrawing

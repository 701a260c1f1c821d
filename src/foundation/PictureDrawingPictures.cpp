/*
 * Marks pictures with a resolution and derives dimmed, scaled and copied ones from them. The
 * derived pictures are painted onto a fresh transparent canvas or converted to the same
 * premultiplied format, so transparency is kept. Scaling hands an exact size match to the copying
 * function, which relies on the resolution marking.
 */
#include "foundation/PictureDrawing.h"

#include "foundation/NilObjectException.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PictureDrawing {

namespace {

constexpr double kInchesPerMetre = 39.37007874015748;

QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void SetResolution(QImage& picture, int dotsPerInch)
{
    // A null picture or a resolution of 0 or less leaves the picture untouched.
    if (picture.isNull() || dotsPerInch <= 0) {
        return;
    }
    picture.setDevicePixelRatio(dotsPerInch / 72.0);
    // Rounded to whole dots: 72 dpi gives 2835 per metre, 144 gives 5669.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch * kInchesPerMetre));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
}

int Resolution(const QImage& picture)
{
    return static_cast<int>(std::lround(picture.devicePixelRatio() * 72.0));
}

QImage MakeDisabled(const QImage& picture)
{
    if (picture.isNull()) {
        throw NilObjectException(QStringLiteral("There is no picture to dim."));
    }
    QImage disabled = TransparentImage(picture.width(), picture.height());
    {
        // The painter ends with this block, before the metadata is set. With a ratio of 2 already
        // on the canvas, the painter would measure in points and the picture would come out twice
        // too large.
        QPainter painter(&disabled);
        painter.setOpacity(0.25);
        painter.drawImage(QRectF(0, 0, picture.width(), picture.height()), picture);
    }
    disabled.setDotsPerMeterX(picture.dotsPerMeterX());
    disabled.setDotsPerMeterY(picture.dotsPerMeterY());
    disabled.setDevicePixelRatio(picture.devicePixelRatio());
    return disabled;
}

QImage Scale(const QImage& picture, int width, int height, bool enlarge, bool center, bool pad, bool unused)
{
    Q_UNUSED(unused);
    if (picture.isNull()) {
        return QImage();
    }
    if (picture.width() == width && picture.height() == height) {
        // The copying function marks its argument 72 dpi; this local image takes that mark, so the
        // caller's const picture keeps its own resolution.
        QImage source = picture;
        return Clone(source);
    }
    // The smaller ratio wins so that both sides fit: 100 x 50 into 40 x 40 gives 0.4, hence 40 x
    // 20.
    const double factor = std::min(static_cast<double>(width) / std::max(picture.width(), 1),
                                   static_cast<double>(height) / std::max(picture.height(), 1));
    const bool fits = picture.width() <= width && picture.height() <= height;
    int drawnWidth = 0;
    int drawnHeight = 0;
    if (fits && !enlarge) {
        if (!pad) {
            // Returned as it is, so it keeps its resolution, unlike the exact match above, which
            // comes back at 72 dpi.
            return picture;
        }
        drawnWidth = picture.width();
        drawnHeight = picture.height();
    } else {
        drawnWidth = std::max(static_cast<int>(std::floor(picture.width() * factor)), 1);
        drawnHeight = std::max(static_cast<int>(std::floor(picture.height() * factor)), 1);
    }
    const int newWidth = pad ? width : drawnWidth;
    const int newHeight = pad ? height : drawnHeight;
    // Only a padded size can be 0 or less here, since the drawn sides are at least 1.
    if (newWidth <= 0 || newHeight <= 0) {
        return QImage();
    }
    // Without padding the canvas equals the drawn size, so centring has no effect. A 40 x 20
    // drawing padded to 40 x 40 starts at y 10.
    const int offsetX = center ? (newWidth - drawnWidth) / 2 : 0;
    const int offsetY = center ? (newHeight - drawnHeight) / 2 : 0;
    // The new canvas has a pixel ratio of 1, whatever the source's was, so the offsets and sizes
    // below are pixels.
    QImage scaled = TransparentImage(newWidth, newHeight);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(offsetX, offsetY, drawnWidth, drawnHeight), picture);
    return scaled;
}

QImage Clone(QImage& picture)
{
    if (picture.isNull()) {
        throw NilObjectException(QStringLiteral("There is no picture to copy."));
    }
    SetResolution(picture, 72);
    // A conversion with alpha keeps the transparency of an image with a
    // transparent colour as well as of one with an alpha channel; copy()
    // makes sure no pixel is shared with the source.
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy();
    SetResolution(copy, 72);
    return copy;
}

} // namespace PictureDrawing

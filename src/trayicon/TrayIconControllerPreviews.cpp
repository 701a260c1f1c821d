// Pictures of icon choices for the Preferences window, kept in a bounded
// cache so that repainting the gallery draws nothing.
#include "trayicon/TrayIconController.h"

#include "foundation/PictureDrawing.h"
#include "foundation/RuntimeException.h"
#include "trayicon/TrayIconControllerState.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace TrayIconController {

using Detail::S;

namespace {

constexpr double kMinPreviewPoints = 8.0;
constexpr double kMaxPreviewPoints = 128.0;
// Counts cached pictures of all choices and sizes together, failed ones included.
constexpr int kMaxPreviews = 256;

// At most three decimals, without trailing zeros.
QString SizeText(double size)
{
    // 18 becomes "18.000", then "18.", then "18"; 22.5 stays "22.5". The point stops the loop, so
    // the zeros of 100 survive.
    QString text = QString::number(size, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

QImage Render(const TrayIconChoice* choice, double size)
{
    const TrayIconImageRef image = NativeForChoice(choice, size);
    if (!image) {
        return QImage();
    }
    QImage pixels = image->Pixels();
    if (image->IsTemplate()) {
        // A template image carries only a shape, so it takes the palette's text colour here; other
        // images keep their own colours.
        pixels = TrayIconImage::Tinted(pixels, QGuiApplication::palette().color(QPalette::WindowText));
        if (pixels.isNull()) {
            return QImage();
        }
    }
    const int side = int(std::ceil(2.0 * size));
    const double w = image->Points().width();
    const double h = image->Points().height();
    // Fits the longer side to the square: 18 x 9 points at size 18 give a side of 36, k = 2 and 36
    // x 18 pixels. The lower bound of 1 keeps an empty size from dividing by zero.
    const double k = side / qMax(1.0, qMax(w, h));
    const QSize scaledSize(qMax(1, int(std::lround(w * k))), qMax(1, int(std::lround(h * k))));
    pixels.setDevicePixelRatio(1.0);
    const QImage scaled = pixels.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (scaled.isNull()) {
        return QImage();
    }
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        return QImage();
    }
    picture.fill(Qt::transparent);
    const double m = qMin(double(side) / qMax(1, scaled.width()), double(side) / qMax(1, scaled.height()));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF((side - scaled.width() * m) / 2.0, (side - scaled.height() * m) / 2.0,
                                 scaled.width() * m, scaled.height() * m),
                          scaled);
    }
    // 36 pixels at 144 dots per inch measure 18 points, the size asked for.
    PictureDrawing::SetResolution(picture, 144);
    return picture;
}

} // namespace

QImage Preview(const TrayIconChoice* choice, double size)
{
    if (!choice) {
        return QImage();
    }
    try {
        ValidateChoice(choice);
    } catch (const RuntimeException&) {
        return QImage();
    }
    const double clamped = qBound(kMinPreviewPoints, size, kMaxPreviewPoints);
    // The value is part of the key, so a new custom picture gets its own entry although its ID
    // stays "custom". Sizes are clamped first: 4 and 8 points share one entry.
    const QString key = choice->ID() + QLatin1Char('|') + choice->Kind() + QLatin1Char('|') + choice->Value()
                        + QLatin1Char('|') + SizeText(clamped);
    if (!S().Thumbnails) {
        S().Thumbnails.emplace();
    }
    const auto found = S().Thumbnails->constFind(key);
    if (found != S().Thumbnails->constEnd()) {
        return found.value();
    }
    QImage picture;
    try {
        picture = Render(choice, clamped);
    } catch (const RuntimeException&) {
        // The null picture is cached like any other, so a choice that cannot be drawn is not tried
        // again on each repaint.
        picture = QImage();
    }
    // The oldest entry goes first, however recently it was used. The list and the map must change
    // together; a hit returns earlier, so no key is listed twice.
    if (S().ThumbnailOrder.size() >= kMaxPreviews) {
        S().Thumbnails->remove(S().ThumbnailOrder.takeFirst());
    }
    S().ThumbnailOrder.append(key);
    S().Thumbnails->insert(key, picture);
    return picture;
}

} // namespace TrayIconController

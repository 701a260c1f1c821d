/*
 * Turns stored pixels into pictures for a given scale, tinting templates on the way, and bundles
 * two scales into one tray icon.
 */
#include "trayicon/TrayIconImage.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

TrayIconImage::TrayIconImage(const QImage& pixels, const QSizeF& points, bool isTemplate)
    : mPixels(pixels)
    , mPoints(points)
    , mTemplate(isTemplate)
{
}

QImage TrayIconImage::Rendered(qreal scale, const QColor& tint) const
{
    if (mPixels.isNull() || mPoints.width() <= 0 || mPoints.height() <= 0 || scale <= 0) {
        return QImage();
    }
    // Rounds up, less a small allowance for floating-point noise: 22.5 points at scale 1 give 23
    // pixels, while 18.0000001 stay 18.
    const QSize size(qMax(1, int(std::ceil(mPoints.width() * scale - 0.001))),
                     qMax(1, int(std::ceil(mPoints.height() * scale - 0.001))));
    QImage scaled = mPixels.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mTemplate) {
        scaled = Tinted(scaled, tint);
    }
    // Makes Qt show the denser picture at its size in points.
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

QIcon TrayIconImage::TrayIcon(const QColor& tint) const
{
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        const QImage picture = Rendered(scale, tint);
        if (!picture.isNull()) {
            icon.addPixmap(QPixmap::fromImage(picture));
        }
    }
    return icon;
}

QImage TrayIconImage::Tinted(const QImage& pixels, const QColor& tint)
{
    QImage tinted = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // SourceIn keeps the alpha already there and replaces the colour, so the shape remains as a
    // mask.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), tint);
    return tinted;
}

/*
 * Recolours a picture through its alpha channel and wraps the result as an icon.
 */
#include "controls/TemplateImage.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace TemplateImage {

QImage Tinted(const QImage& picture, const QColor& color)
{
    if (picture.isNull()) {
        return {};
    }
    QImage tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // SourceIn keeps the fill only as far as the picture is opaque: a pixel of alpha 128 filled
    // with opaque red becomes red at alpha 128.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), tinted.size()), color);
    painter.end();
    tinted.setDevicePixelRatio(picture.devicePixelRatio());
    return tinted;
}

QIcon Icon(const QImage& picture, bool isTemplate)
{
    if (picture.isNull()) {
        return {};
    }
    // The palette is read now, so an icon made earlier keeps its old colour.
    const QImage shown = isTemplate ? Tinted(picture, QApplication::palette().color(QPalette::WindowText)) : picture;
    return QIcon(QPixmap::fromImage(shown));
}

} // namespace TemplateImage

/*
 * Draws text and rectangles into both images of a pair and measures text against the 1x image.
 * Each image has its own drawing state; the setters write both, with the font size doubled for
 * Pic2x, and a font is built from that state at each use. Drawing and setters handle Pic first and
 * check Pic2x afterwards, so a missing 2x image raises only once Pic or its state has changed.
 */
#include "foundation/DualPicture.h"

#include "foundation/NilObjectException.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

// Images are marked 72 dpi, so a font's points are the image's pixels.
QFont FontOf(const QString& name, float size, bool bold)
{
    QFont font = name.isEmpty() || name == QLatin1String("System") ? QGuiApplication::font() : QFont(name);
    // Qt accepts only point sizes above zero; at 0 the font keeps its default size.
    if (size > 0.0f) {
        font.setPointSizeF(size);
    }
    font.setBold(bold);
    return font;
}

// QPainter cannot draw on palette and one-bit images.
void MakePaintable(QImage& image)
{
    // The format is changed in place, so the pair keeps the converted image; the alpha channel
    // decides between a format with transparency and one without.
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
        break;
    default:
        break;
    }
}

void DrawText(QImage& image, const QFont& font, const QColor& color, const QString& text, double x, double y,
              double wrapWidth, bool condense)
{
    MakePaintable(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    // Taken from the painter, so the metrics match the image being drawn on.
    const QFontMetricsF metrics = painter.fontMetrics();
    // Tested before condense: without a wrap width there is nothing to shorten to, and condense
    // has no effect.
    if (wrapWidth <= 0.0) {
        painter.drawText(QPointF(x, y), text);
    } else if (condense) {
        painter.drawText(QPointF(x, y), metrics.elidedText(text, Qt::ElideRight, wrapWidth));
    } else {
        // The first line's baseline at y, as for unwrapped text.
        const QRectF box(x, y - metrics.ascent(), wrapWidth, 1e6);
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void FillRectangle(QImage& image, const QColor& color, double x, double y, double width, double height)
{
    MakePaintable(image);
    QPainter painter(&image);
    painter.fillRect(QRectF(x, y, width, height), color);
}

} // namespace

void DualPicture::DrawTextAt(const QString& text, qint64 x, qint64 y, qint64 wrapWidth, bool condense)
{
    const Graphics& g = mGraphics;
    DrawText(Need1x(), FontOf(g.FontName, g.FontSize, g.Bold), g.Color, text, double(x), double(y), double(wrapWidth),
             condense);
    const Graphics& g2 = mGraphics2x;
    // Position and wrap width double together: x 10, y 20, wrap 50 become 20, 40, 100. A wrap
    // width of 0 stays 0, so both images agree on not wrapping.
    DrawText(Need2x(), FontOf(g2.FontName, g2.FontSize, g2.Bold), g2.Color, text, double(x * 2), double(y * 2),
             double(wrapWidth * 2), condense);
}

void DualPicture::FillRect(qint64 x, qint64 y, qint64 width, qint64 height)
{
    FillRectangle(Need1x(), mGraphics.Color, double(x), double(y), double(width), double(height));
    FillRectangle(Need2x(), mGraphics2x.Color, double(x * 2), double(y * 2), double(width * 2), double(height * 2));
}

void DualPicture::SetTextFont(const QString& name)
{
    // Called only for its exception; the state itself lives outside the image.
    Need1x();
    mGraphics.FontName = name;
    Need2x();
    mGraphics2x.FontName = name;
}

QString DualPicture::TextFont() const
{
    Need1x();
    return mGraphics.FontName;
}

void DualPicture::SetFontSize(double size)
{
    Need1x();
    mGraphics.FontSize = float(size);
    Need2x();
    // Size 12 is kept as 24 here, while FontSize reads Pic's state and still reports 12.
    mGraphics2x.FontSize = float(2.0 * size);
}

double DualPicture::FontSize() const
{
    Need1x();
    return double(mGraphics.FontSize);
}

void DualPicture::SetForeColor(const QColor& color)
{
    Need1x();
    mGraphics.Color = color;
    Need2x();
    mGraphics2x.Color = color;
}

QColor DualPicture::ForeColor() const
{
    Need1x();
    return mGraphics.Color;
}

void DualPicture::SetBold(bool bold)
{
    Need1x();
    mGraphics.Bold = bold;
    Need2x();
    mGraphics2x.Bold = bold;
}

double DualPicture::TextWidth(const QString& text) const
{
    // The image is passed as the paint device so that points convert at its resolution, as they do
    // when drawing.
    const QFontMetricsF metrics(FontOf(mGraphics.FontName, mGraphics.FontSize, mGraphics.Bold), &Need1x());
    return metrics.horizontalAdvance(text);
}

qint64 DualPicture::TextHeight() const
{
    const QFontMetricsF metrics(FontOf(mGraphics.FontName, mGraphics.FontSize, mGraphics.Bold), &Need1x());
    // Truncated, not rounded: a height of 15.8 gives 15.
    return qint64(std::trunc(metrics.height()));
}

qint64 DualPicture::StringHeight(const QString& text, qint64 wrapWidth) const
{
    const QFontMetricsF metrics(FontOf(mGraphics.FontName, mGraphics.FontSize, mGraphics.Bold), &Need1x());
    // Without wrapping, the box is wide enough not to matter, and only line breaks in the text
    // itself add lines.
    const double width = wrapWidth > 0 ? double(wrapWidth) : 1e6;
    const int flags = wrapWidth > 0 ? int(Qt::TextWordWrap) : 0;
    return qint64(std::trunc(metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height()));
}

qint64 DualPicture::FontAscent() const
{
    const QFontMetricsF metrics(FontOf(mGraphics.FontName, mGraphics.FontSize, mGraphics.Bold), &Need1x());
    return qint64(std::trunc(metrics.ascent()));
}

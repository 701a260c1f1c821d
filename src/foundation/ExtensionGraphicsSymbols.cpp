#include "foundation/ExtensionGraphics.h"

#include "foundation/NilObjectException.h"
#include "foundation/SymbolOutlines.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace ExtensionGraphics {

namespace {

QImage RenderOutline(const SymbolOutlines::Outline& outline, int pixels)
{
    QSvgRenderer renderer(SymbolOutlines::Svg(outline, SymbolColourBVK()));
    if (!renderer.isValid()) {
        return QImage();
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    return image;
}

// A theme with only smaller sizes is scaled up, so that the picture has the
// symbol's size whatever the theme holds.
QImage RenderIcon(const QIcon& icon, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QPixmap pixmap = icon.pixmap(QSize(pixels, pixels), 1.0);
    if (pixmap.isNull()) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, pixels, pixels), pixmap);
    return image;
}

// The theme's name for the symbol: its own name when it has no outline.
QString ThemeName(const QString& symbolName, const SymbolOutlines::Outline* outline)
{
    return outline ? QString::fromLatin1(outline->ThemeName) : symbolName;
}

} // namespace

// Symbols are template images: they take the text colour of the palette.
QColor SymbolColourBVK()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::palette().color(QPalette::WindowText)
               : QColor(Qt::black);
}

QImage SystemImageBVK(const QString& symbolName, int pointSize)
{
    const SymbolOutlines::Outline* outline = SymbolOutlines::Find(symbolName);
    const QString themeName = ThemeName(symbolName, outline);
    const bool inTheme = !themeName.isEmpty() && QIcon::hasThemeIcon(themeName);
    if (!outline && !inTheme) {
        throw NilObjectException(QStringLiteral("There is no system symbol named \"%1\".").arg(symbolName));
    }
    const int pixels = pointSize * 2;
    if (pixels <= 0) {
        return QImage();
    }
    QImage image = inTheme ? RenderIcon(QIcon::fromTheme(themeName), pixels) : RenderOutline(*outline, pixels);
    if (image.isNull()) {
        return image;
    }
    SetResolutionBVK(image, 144);
    return image;
}

QIcon SystemIconBVK(const QString& symbolName)
{
    const SymbolOutlines::Outline* outline = SymbolOutlines::Find(symbolName);
    const QString themeName = ThemeName(symbolName, outline);
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName)) {
        return QIcon::fromTheme(themeName);
    }
    if (!outline) {
        return QIcon();
    }
    // Menu images are 16 points, toolbar images 32: one pixmap for each
    // size at each screen resolution, so none is scaled up.
    QIcon icon;
    for (const int pixels : {16, 32, 48, 64}) {
        const QImage image = RenderOutline(*outline, pixels);
        if (image.isNull()) {
            return QIcon();
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace ExtensionGraphics

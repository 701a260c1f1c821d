#include "foundation/PictureDrawing.h"

#include "foundation/NilObjectException.h"
#include "foundation/SymbolOutlines.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

#include <future>
#include <optional>

namespace PictureDrawing {

namespace {

// Touches no application state: PrepareSystemImage runs it on a worker.
QImage RenderSvg(const QByteArray& svg, int pixels)
{
    QSvgRenderer renderer(svg);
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

// An outline being drawn ahead, for the first request of the same symbol,
// size and colour.
struct PreparedOutline {
    QString Name;
    int Pixels = 0;
    QColor Colour;
    std::future<QImage> Image;
};

std::optional<PreparedOutline>& Prepared()
{
    static std::optional<PreparedOutline> prepared;
    return prepared;
}

// A drawing still running when the application object ends would paint
// without the fonts and settings it takes down: the end waits for it.
void FinishPrepared()
{
    Prepared().reset();
}

QImage RenderOutline(const QString& name, const SymbolOutlines::Outline& outline, int pixels)
{
    const QColor colour = SymbolColour();
    std::optional<PreparedOutline>& prepared = Prepared();
    if (prepared && prepared->Name == name) {
        // Taken once, and dropped when the size or the colour has changed.
        QImage image = prepared->Image.get();
        const bool same = prepared->Pixels == pixels && prepared->Colour == colour;
        prepared.reset();
        if (same) {
            return image;
        }
    }
    return RenderSvg(SymbolOutlines::Svg(outline, colour), pixels);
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

} // namespace

// Symbols are template images: they take the text colour of the palette.
QColor SymbolColour()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::palette().color(QPalette::WindowText)
               : QColor(Qt::black);
}

QImage SystemImage(const QString& symbolName, int pointSize)
{
    const SymbolOutlines::Outline* outline = SymbolOutlines::Find(symbolName);
    const bool inTheme = !symbolName.isEmpty() && QIcon::hasThemeIcon(symbolName);
    if (!outline && !inTheme) {
        throw NilObjectException(QStringLiteral("There is no system symbol named \"%1\".").arg(symbolName));
    }
    const int pixels = pointSize * 2;
    if (pixels <= 0) {
        return QImage();
    }
    if (inTheme && Prepared() && Prepared()->Name == symbolName) {
        Prepared().reset();
    }
    QImage image = inTheme ? RenderIcon(QIcon::fromTheme(symbolName), pixels)
                           : RenderOutline(symbolName, *outline, pixels);
    if (image.isNull()) {
        return image;
    }
    SetResolution(image, 144);
    return image;
}

void PrepareSystemImage(const QString& symbolName, int pointSize)
{
    const SymbolOutlines::Outline* outline = SymbolOutlines::Find(symbolName);
    if (!outline || pointSize <= 0 || Prepared()) {
        return;
    }
    static const bool finishRegistered = [] {
        qAddPostRoutine(FinishPrepared);
        return true;
    }();
    Q_UNUSED(finishRegistered);
    const int pixels = pointSize * 2;
    const QColor colour = SymbolColour();
    Prepared() = PreparedOutline{symbolName, pixels, colour,
                                 std::async(std::launch::async, RenderSvg, SymbolOutlines::Svg(*outline, colour),
                                            pixels)};
}

QIcon SystemIcon(const QString& symbolName)
{
    const SymbolOutlines::Outline* outline = SymbolOutlines::Find(symbolName);
    if (!symbolName.isEmpty() && QIcon::hasThemeIcon(symbolName)) {
        return QIcon::fromTheme(symbolName);
    }
    if (!outline) {
        return QIcon();
    }
    // Menu images are 16 points, toolbar images 32: one pixmap for each
    // size at each screen resolution, so none is scaled up.
    QIcon icon;
    for (const int pixels : {16, 32, 48, 64}) {
        const QImage image = RenderSvg(SymbolOutlines::Svg(*outline, SymbolColour()), pixels);
        if (image.isNull()) {
            return QIcon();
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace PictureDrawing

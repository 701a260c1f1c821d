#include "foundation/ExtensionGraphics.h"

#include "foundation/NilObjectException.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace ExtensionGraphics {

namespace {

struct SymbolEntry {
    const char* symbol;
    const char* themeName;  // the freedesktop icon name
    const char* outline;    // drawn when the theme has none; COLOUR is the fill
};

// Outlines on a 16 x 16 grid, so one unit is one point.
constexpr SymbolEntry kSymbols[] = {
    {"plus", "list-add", R"svg(<path d="M7 2h2v5h5v2H9v5H7V9H2V7h5z"/>)svg"},
    {"minus", "list-remove", R"svg(<path d="M2 7h12v2H2z"/>)svg"},
    {"gear", "preferences-system",
     R"svg(<circle cx="8" cy="8" r="4.25" fill="none" stroke="COLOUR" stroke-width="2"/>)svg"
     R"svg(<g><rect x="7" y="0.75" width="2" height="3"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(45 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(90 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(135 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(180 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(225 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(270 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(315 8 8)"/></g>)svg"},
    {"pencil", "document-edit", R"svg(<path d="M11.5 1.5l3 3-8.5 8.5-4 1 1-4z"/>)svg"},
    {"folder", "folder", R"svg(<path d="M1 3h5l1.5 1.5H15V13.5H1z"/>)svg"},
    {"info.circle", "dialog-information",
     R"svg(<circle cx="8" cy="8" r="6.5" fill="none" stroke="COLOUR" stroke-width="1.5"/>)svg"
     R"svg(<rect x="7.25" y="7" width="1.5" height="5"/><circle cx="8" cy="4.75" r="1"/>)svg"},
    {"arrow.up.forward.app", "window-new",
     R"svg(<rect x="1.75" y="1.75" width="12.5" height="12.5" rx="3" fill="none" stroke="COLOUR" stroke-width="1.5"/>)svg"
     R"svg(<path d="M6 5h5v5H9.5V7.56L6.03 11.03 4.97 9.97 8.44 6.5H6z"/>)svg"},
};

const SymbolEntry* FindSymbol(const QString& name)
{
    for (const SymbolEntry& entry : kSymbols) {
        if (name == QLatin1String(entry.symbol)) {
            return &entry;
        }
    }
    return nullptr;
}

// Symbols are template images: they take the text colour of the palette.
QColor TemplateColour()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette().color(QPalette::WindowText)
                                                                        : QColor(Qt::black);
}

QImage RenderOutline(const char* outline, int pixels)
{
    const QString colour = TemplateColour().name(QColor::HexRgb);
    QString svg = QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" fill="%1">%2</svg>)svg")
                      .arg(colour, QString::fromLatin1(outline));
    svg.replace(QLatin1String("COLOUR"), colour);
    QSvgRenderer renderer(svg.toUtf8());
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

QImage RenderIcon(const QIcon& icon, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, pixels, pixels));
    return image;
}

} // namespace

QImage SystemImageBVK(const QString& symbolName, int pointSize)
{
    const SymbolEntry* entry = FindSymbol(symbolName);
    const QString themeName = entry ? QString::fromLatin1(entry->themeName) : symbolName;
    const bool inTheme = !themeName.isEmpty() && QIcon::hasThemeIcon(themeName);
    if (!entry && !inTheme) {
        throw NilObjectException(QStringLiteral("There is no system symbol named \"%1\".").arg(symbolName));
    }
    const int pixels = pointSize * 2;
    if (pixels <= 0) {
        return QImage();
    }
    QImage image = inTheme ? RenderIcon(QIcon::fromTheme(themeName), pixels) : RenderOutline(entry->outline, pixels);
    if (image.isNull()) {
        return image;
    }
    SetResolutionBVK(image, 144);
    return image;
}

} // namespace ExtensionGraphics

/*
 * Turns warning flags into kinds, labels and pill-shaped badges, and lays the badges out beside a
 * name in a list cell. WarningKinds decides the order that the summary and the painting follow.
 * Badges are drawn at double size as images and kept in a cache shared with the rest of the
 * namespace; menu rows get a pixmap made from the same image, while list cells draw the image
 * itself at half its pixel size.
 */
#include "statusmenu/MenuSymbols.h"

#include "core/DebugLog.h"
#include "statusmenu/MenuSymbolsState.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <exception>

namespace MenuSymbols {

QHash<QString, QImage>& Detail::Badges()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

namespace {

using Detail::Badges;

// Bounds both the badge pictures and the pixmaps made from them in WarningBadgeImage.
constexpr int kBadgeCacheLimit = 64;
constexpr double kBadgeHeight = 32; // pixels, shown at 16 points

QColor KindColour(int kind)
{
    return kind == 4 ? QColor(255, 59, 48) : QColor(255, 149, 0);
}

// The size is in pixels because the picture has a fixed height: 18 of 32 pixels, which appear as 9
// of 16 points.
QFont BadgeFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(18);
    font.setBold(true);
    return font;
}

QColor LabelColour()
{
    return QGuiApplication::palette().color(QPalette::Text);
}

QColor SelectedTextColour()
{
    return QGuiApplication::palette().color(QPalette::HighlightedText);
}

} // namespace

QList<int> WarningKinds(qint64 flags)
{
    QList<int> kinds;
    if (flags >= 4 && flags <= 7) {
        kinds.append(4);
    }
    if (flags % 2 == 1) {
        kinds.append(1);
    }
    if ((flags / 2) % 2 == 1) {
        kinds.append(2);
    }
    return kinds;
}

QString WarningLabel(int kind)
{
    switch (kind) {
    case 4:
        return QStringLiteral("Not Responding");
    case 1:
        return QStringLiteral("High Memory");
    case 2:
        return QStringLiteral("High CPU");
    default:
        return QString();
    }
}

// Flags of 6 give "Not Responding, High CPU"; flags without kinds give an empty text.
QString WarningSummary(qint64 flags)
{
    QStringList labels;
    for (int kind : WarningKinds(flags)) {
        labels.append(WarningLabel(kind));
    }
    return labels.join(QStringLiteral(", "));
}

QImage WarningBadgePicture(const QString& text, int kind, bool selected, const QColor& textColour)
{
    if (text.isEmpty()) {
        return QImage();
    }
    // On a selected row the pill takes the text's colour, so the kind no longer shows in its
    // colour, only in its text.
    const QColor fill = selected ? textColour : KindColour(kind);
    // Everything that changes the drawing is in the key, so a new palette misses the cache instead
    // of returning a badge in the old colours.
    const QString key = text + QLatin1Char(':') + QString::number(kind) + QLatin1Char(':')
                        + QLatin1String(selected ? "1" : "0") + QLatin1Char(':') + textColour.name(QColor::HexArgb)
                        + QLatin1Char(':') + fill.name(QColor::HexArgb);
    const auto cached = Badges().constFind(key);
    if (cached != Badges().constEnd()) {
        return *cached;
    }
    try {
        const QFont font = BadgeFont();
        const QFontMetricsF metrics(font);
        const double textWidth = metrics.horizontalAdvance(text);
        // Eight pixels are left on each side of the text: a text 100 pixels wide gives 116, while
        // a single "!" is widened to 32, a square.
        const int width = int(std::ceil(std::max(32.0, textWidth + 16)));
        QImage picture(width, int(kBadgeHeight), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        g.setRenderHint(QPainter::Antialiasing);
        QColor background = fill;
        background.setAlphaF(selected ? 0.24 : 0.18);
        g.setPen(Qt::NoPen);
        g.setBrush(background);
        g.drawRoundedRect(QRectF(0, 0, width, kBadgeHeight), 6, 6);
        QColor border = fill;
        border.setAlphaF(selected ? 0.45 : 0.48);
        g.setPen(QPen(border, 1));
        g.setBrush(Qt::NoBrush);
        // Inset by one pixel so that the smoothed outline is not cut off at the picture's edge.
        g.drawRoundedRect(QRectF(1, 1, width - 2, kBadgeHeight - 2), 6, 6);
        g.setFont(font);
        g.setPen(textColour);
        const double textHeight = metrics.height();
        // The point given to drawText is the baseline, hence the ascent added to the space above
        // the centred line.
        g.drawText(QPointF((width - textWidth) / 2, metrics.ascent() + (kBadgeHeight - textHeight) / 2), text);
        g.end();
        // Pictures handed out earlier stay valid, since QImage copies share their pixels by
        // reference count.
        if (Badges().size() >= kBadgeCacheLimit) {
            Badges().clear();
        }
        Badges().insert(key, picture);
        return picture;
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel warning badge: ") + QString::fromUtf8(exception.what()));
        return QImage();
    }
}

QPixmap WarningBadgeImage(int kind, bool highlighted)
{
    // Menus are rebuilt at every opening: the screen copies of the badges
    // are kept beside the pictures, under the same rule.
    static QHash<qint64, QPixmap> images;
    const QColor textColour = highlighted ? SelectedTextColour() : LabelColour();
    const QImage picture = WarningBadgePicture(WarningLabel(kind), kind, highlighted, textColour);
    if (picture.isNull()) {
        return QPixmap();
    }
    // Copies of a cached picture share its cacheKey. A badge drawn again after the cache was
    // emptied has a new key, so it gets a new pixmap.
    const auto found = images.constFind(picture.cacheKey());
    if (found != images.constEnd()) {
        return *found;
    }
    QPixmap image = QPixmap::fromImage(picture);
    // Makes the 32-pixel picture count as 16 points high.
    image.setDevicePixelRatio(2.0);
    if (images.size() >= kBadgeCacheLimit) {
        images.clear();
    }
    images.insert(picture.cacheKey(), image);
    return image;
}

QString FittingWarningCaption(QPainter* g, const QString& text, double maxWidth)
{
    if (maxWidth <= 0) {
        return QString();
    }
    const QFontMetricsF metrics(g ? g->font() : QGuiApplication::font());
    if (metrics.horizontalAdvance(text) <= maxWidth) {
        return text;
    }
    const QString ellipsis = QStringLiteral("…");
    // Guarantees that the search below starts from a length that fits: no characters and the
    // ellipsis alone.
    if (metrics.horizontalAdvance(ellipsis) > maxWidth) {
        return QString();
    }
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        // Rounded up so that the range shrinks at each step. With low 3 and high 4, rounding down
        // would test 3 again and never end.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + ellipsis) <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return text.left(low) + ellipsis;
}

void PaintWarningName(QPainter* g, double width, double height, const QString& name, qint64 flags, double x, double y,
                      bool selected)
{
    const QList<int> kinds = WarningKinds(flags);
    if (kinds.isEmpty() || !g) {
        return;
    }
    const double available = std::max(0.0, width - x - 6);
    // For a selected cell the caller must have set the painter's pen to the selected text's colour
    // beforehand.
    const QColor textColour = selected ? g->pen().color() : LabelColour();
    QList<QImage> badgeSlots;
    for (int kind : kinds) {
        badgeSlots.append(WarningBadgePicture(WarningLabel(kind), kind, selected, textColour));
    }
    // Room kept for the name: 200 available reserves 56 and leaves 144 for badges; 100 reserves 40
    // and leaves 60.
    const double reserve = std::min(56.0, 0.4 * available);
    const double badgeRoom = std::max(0.0, available - reserve);
    auto shownWidth = [](const QImage& picture) { return picture.isNull() ? 0.0 : picture.width() / 2.0 + 4; };
    qsizetype shown = kinds.size();
    QImage extra;
    double used = 0;
    // Drops the last badge until the rest fit, with "+1" or "+2" standing for those left out. That
    // counter takes room too, so the total is worked out afresh each round.
    for (;;) {
        used = 0;
        for (qsizetype i = 0; i < shown; ++i) {
            used += shownWidth(badgeSlots.at(i));
        }
        extra = QImage();
        if (shown < kinds.size()) {
            extra = WarningBadgePicture(QStringLiteral("+") + QString::number(kinds.size() - shown), kinds.first(),
                                        selected, textColour);
            used += shownWidth(extra);
        }
        if (used <= badgeRoom || shown == 0) {
            break;
        }
        --shown;
    }
    // Not even one badge fits beside its counter, so a lone "!" in the first kind's colour is
    // tried, and given up if it is too wide as well.
    if (shown == 0) {
        extra = WarningBadgePicture(QStringLiteral("!"), kinds.first(), selected, textColour);
        used = shownWidth(extra);
        if (used > badgeRoom) {
            extra = QImage();
            used = 0;
        }
    }
    const double gap = used > 0 ? 7 : 0;
    const QString caption = FittingWarningCaption(g, name, std::max(0.0, available - used - gap));
    g->drawText(QPointF(x, y), caption);
    // Badges follow the end of the shortened name rather than the cell's right edge.
    double left = x + QFontMetricsF(g->font()).horizontalAdvance(caption) + 7;
    const double top = (height - 16) / 2;
    auto draw = [&](const QImage& picture) {
        if (picture.isNull()) {
            return;
        }
        g->drawImage(QRectF(left, top, picture.width() / 2.0, 16), picture);
        left += picture.width() / 2.0 + 4;
    };
    for (qsizetype i = 0; i < shown; ++i) {
        draw(badgeSlots.at(i));
    }
    draw(extra);
}

} // namespace MenuSymbols

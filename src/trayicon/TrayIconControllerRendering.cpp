// Drawing an icon choice to fit the tray: every kind but the default ends
// in an off-screen bitmap trimmed to its ink, so fonts' and files' empty
// margins never shrink the icon, and all the cropped pixels are kept while
// the point size shrinks.
#include "foundation/PlatformWords.h"
#include "trayicon/TrayIconController.h"

#include "core/DebugLog.h"
#include "foundation/PictureDrawing.h"
#include "foundation/RuntimeException.h"
#include "platform/StatusBar.h"
#include "trayicon/IconImageDecoder.h"
#include "trayicon/StoredSymbolNames.h"
#include "trayicon/TrayIconControllerState.h"
#include "trayicon/TrayIconHost.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <cmath>
#include <exception>

namespace TrayIconController {

namespace {

constexpr double kDefaultPoints = 18.0;
constexpr double kDefaultWidthLimit = 200.0;
// Text is laid out at this height whatever the tray's size and only its point size is reduced
// later, so small icons keep fine detail.
constexpr int kTextPixels = 128;
// Shared by both sides: 32 pixels on each, so strokes that reach beyond the measured box are not
// cut off.
constexpr int kTextMargin = 64;
constexpr int kMaxTextWidth = 8192;
constexpr int kMaxTextHeight = 1024;
constexpr int kMinSquare = 128;
constexpr int kMaxSquare = 1024;

// The code points below U+1F000 whose Unicode Emoji_Presentation is Yes.
constexpr char32_t kEmojiPresentation[] = {
    0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614, 0x2615,
    0x2648, 0x2649, 0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651, 0x2652, 0x2653,
    0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA,
    0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753,
    0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55,
};

bool IsEmojiPresentation(char32_t code)
{
    // This whole block counts as emoji without a lookup; the table serves the code points below
    // it.
    if (code >= 0x1F000 && code <= 0x1FAFF) {
        return true;
    }
    for (const char32_t emoji : kEmojiPresentation) {
        if (code == emoji) {
            return true;
        }
    }
    return false;
}

// The installed colour emoji font; empty when there is none.
QString EmojiFamily()
{
    // Searched once and kept for the life of the process, an empty result included, so a font
    // installed later is not picked up until the next start.
    static const QString family = [] {
        for (const QString& name : QFontDatabase::families()) {
            if (name.contains(QLatin1String("Color Emoji"), Qt::CaseInsensitive)) {
                return name;
            }
        }
        return QString();
    }();
    return family;
}

// Emoji in colour come from the colour emoji font even where the text font
// has a plain glyph of its own ("⚡"): the ranges of the text to draw in it.
QList<QTextLayout::FormatRange> EmojiRanges(const QString& text)
{
    QList<QTextLayout::FormatRange> ranges;
    const QString family = EmojiFamily();
    if (family.isEmpty()) {
        return ranges;
    }
    QTextCharFormat format;
    format.setFontFamilies({family});
    // The index counts UTF-16 units, as the layout's ranges do. A code point above U+FFFF takes
    // two of them, and a following U+FE0F adds one to the range.
    for (qsizetype i = 0; i < text.size();) {
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        const qsizetype length = code > 0xFFFF ? 2 : 1;
        const QChar next = i + length < text.size() ? text.at(i + length) : QChar();
        // U+FE0E asks for the plain form and wins over the table, while U+FE0F makes an emoji of a
        // code point the table lacks. U+26A1 alone gets a range; U+26A1 U+FE0E does not.
        const bool emoji = next != QChar(0xFE0E) && (IsEmojiPresentation(code) || next == QChar(0xFE0F));
        if (emoji) {
            const qsizetype span = length + (next == QChar(0xFE0F) ? 1 : 0);
            // Neighbouring emoji share one range: U+1F680 followed by U+26A1 gives start 0 and
            // length 3.
            if (!ranges.isEmpty() && ranges.constLast().start + ranges.constLast().length == i) {
                ranges.last().length += span;
            } else {
                ranges.append({int(i), int(span), format});
            }
            i += span;
        } else {
            i += length;
        }
    }
    return ranges;
}

// The working bitmap: 8 bits a sample, alpha included, fully transparent.
QImage WorkingBitmap(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) {
        return bitmap;
    }
    // QImage leaves new memory uninitialised, and the search for ink would take stray alpha for
    // part of the icon.
    bitmap.fill(Qt::transparent);
    return bitmap;
}

// A drawing context that is never left open, also when drawing raises.
class BitmapPainter {
public:
    explicit BitmapPainter(QImage& bitmap)
        : mPainter(&bitmap)
    {
        // Raising here keeps a failed start from ending as an empty bitmap, which would look like
        // a choice without ink.
        if (!mPainter.isActive()) {
            InvalidSetting(QStringLiteral("The icon drawing context is unavailable."));
        }
    }
    ~BitmapPainter() { mPainter.end(); }
    QPainter* operator->() { return &mPainter; }
    QPainter* Get() { return &mPainter; }

private:
    QPainter mPainter;
};

QColor LabelColour()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

int SymbolPoints(double size)
{
    // Rounded up and never below 1. SymbolImage and PrepareDefaultImage both go through this, so
    // the size prepared is the size later asked for.
    return qMax(1, int(std::ceil(size)));
}

const QString kDefaultSymbol = QStringLiteral("view-grid");

TrayIconImageRef SymbolImage(const QString& name, double size)
{
    QImage picture;
    try {
        picture = PictureDrawing::SystemImage(name, SymbolPoints(size));
    } catch (const NilObjectException&) {
        return nullptr; // no such symbol on this system
    }
    if (picture.isNull()) {
        return nullptr;
    }
    // Points are pixels divided by the device ratio: 72 pixels at ratio 2 are 36 points.
    const qreal ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
    return std::make_shared<TrayIconImage>(picture, QSizeF(picture.width() / ratio, picture.height() / ratio), true);
}

// The same four squares drawn by hand, should the symbol not render.
QImage DrawnGrid(int pixels)
{
    QImage picture = WorkingBitmap(pixels, pixels);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Gap, cell, gap, cell, gap fill the side exactly, as 3 x 0.08 + 2 x 0.38 = 1. At 100 pixels
    // the cells are 38 wide and start at 8 and 54.
    const qreal cell = pixels * 0.38;
    const qreal gap = pixels * 0.08;
    for (const qreal x : {gap, pixels - gap - cell}) {
        for (const qreal y : {gap, pixels - gap - cell}) {
            painter.drawRoundedRect(QRectF(x, y, cell, cell), cell * 0.25, cell * 0.25);
        }
    }
    return picture;
}

TrayIconImageRef CustomImage(const QString& value, double size)
{
    const QByteArray bytes = QByteArray::fromBase64(value.toLatin1());
    // Four pixels for each point, but at least 128: 18 points give 128, 64 points give 256.
    const int maxSide = qMax(128, int(std::ceil(4.0 * size)));
    const QImage thumbnail = IconImageDecoder::DecodeThumbnail(bytes, maxSide);
    if (thumbnail.isNull()) {
        return nullptr;
    }
    // Not a template, so the picture keeps its own colours in the tray and in previews.
    return std::make_shared<TrayIconImage>(thumbnail, QSizeF(thumbnail.width(), thumbnail.height()), false);
}

} // namespace

// ---- Geometry of the tray -------------------------------------------------------------

namespace {

const Platform::StatusBarItem* TrayItem()
{
    return Host().TrayItem();
}

} // namespace

double StatusIconPoints()
{
    try {
        const Platform::StatusBarItem* tray = TrayItem();
        if (!tray) {
            // Without a tray item, or before it has an area, the icon gets a usable size instead
            // of none.
            return kDefaultPoints;
        }
        const Platform::StatusBarItem::Placement placement = tray->Geometry();
        if (placement.Area.isEmpty()) {
            return kDefaultPoints;
        }
        const double available = placement.Area.height();
        const double scale = qMax<double>(1.0, placement.Scale);
        // Two device pixels less than the tray offers, whole device pixels.
        const double points = std::floor(available * scale - 2.0) / scale;
        return points > 0 ? points : kDefaultPoints;
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not measure its ") + PlatformWords::MenuBarIcon()
                                   + QStringLiteral(" area: ") + QString::fromUtf8(exception.what()));
        // A failed measurement is logged but not passed on, so the icon can still be drawn at the
        // default size.
        return kDefaultPoints;
    }
}

double StatusTextWidthLimit()
{
    try {
        const Platform::StatusBarItem* tray = TrayItem();
        if (!tray) {
            return kDefaultWidthLimit;
        }
        const Platform::StatusBarItem::Placement placement = tray->Geometry();
        if (placement.Area.isEmpty() || placement.ScreenWidth <= 0) {
            return kDefaultWidthLimit;
        }
        // A quarter of the screen's width, up to 200: a 1920-wide screen gives 200, a 600-wide one
        // 150.
        return qMin(kDefaultWidthLimit, placement.ScreenWidth / 4.0);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not measure its text-label width: ")
                                   + QString::fromUtf8(exception.what()));
        return kDefaultWidthLimit;
    }
}

// ---- Rendering -------------------------------------------------------------------------

TrayIconImageRef NativeForChoice(const TrayIconChoice* choice, double size)
{
    if (!choice) {
        return nullptr;
    }
    const QString kind = choice->Kind().toLower();
    TrayIconImageRef image;
    if (kind == QLatin1String("default")) {
        // Returned as it is: DefaultImage sets its own square size and is not trimmed to its ink.
        return DefaultImage(size);
    } else if (kind == QLatin1String("symbol")) {
        image = SymbolImage(StoredSymbolNames::IconName(choice->Value()), size);
        if (image) {
            FitSymbol(image.get(), size);
            image->SetTemplate(true);
        }
    } else if (kind == QLatin1String("emoji")) {
        // TextImage trims to the ink itself and allows a width beyond the height, so the text
        // kinds return here and skip InkFittedImage, which would hold them to a square.
        return TextImage(choice->Value(), true, size);
    } else if (kind == QLatin1String("glyph")) {
        return TextImage(choice->Value(), false, size);
    } else if (kind == QLatin1String("text")) {
        return TextImage(choice->Value(), TextUsesColor(choice->Value()), size);
    } else if (kind == QLatin1String("custom")) {
        image = CustomImage(choice->Value(), size);
    } else {
        return nullptr;
    }
    // Only symbols and custom pictures get this far. A null image means that this system cannot
    // draw the choice, and it is passed on as null.
    return image ? InkFittedImage(image.get(), size) : nullptr;
}

void PrepareDefaultImage(double size)
{
    // Name and size must match what DefaultImage requests, or the work done ahead is of no use to
    // it.
    PictureDrawing::PrepareSystemImage(kDefaultSymbol, SymbolPoints(2.0 * size));
}

TrayIconImageRef DefaultImage(double size)
{
    // Asked for at twice the size and then shown at size points, for sharpness on dense screens:
    // 18 points use a symbol of 36.
    TrayIconImageRef image = SymbolImage(kDefaultSymbol, 2.0 * size);
    if (!image) {
        // The fallback has four pixels for each point, 72 for 18 points, and never fewer than 8,
        // so this function does not return null.
        image = std::make_shared<TrayIconImage>(DrawnGrid(qMax(8, int(std::ceil(4.0 * size)))), QSizeF(size, size),
                                                true);
    }
    image->SetPoints(QSizeF(size, size));
    image->SetTemplate(true);
    return image;
}

void FitSymbol(TrayIconImage* image, double size)
{
    if (!image) {
        return;
    }
    const QSizeF points = image->Points();
    if (points.width() > 0 && points.height() > 0) {
        const double longer = qMax(points.width(), points.height());
        // Scales by the longer side, up or down, and keeps the proportions: 36 x 24 at size 18
        // becomes 18 x 12.
        image->SetPoints(QSizeF(points.width() * size / longer, points.height() * size / longer));
    } else {
        image->SetPoints(QSizeF(size, size));
    }
}

bool TextUsesColor(const QString& text)
{
    for (const char32_t code : text.toUcs4()) {
        // One such code point puts the whole text in colour. U+2B50 does; U+2699 U+FE0E does not
        // and ends as a template.
        if (code == 0xFE0F || IsEmojiPresentation(code)) {
            return true;
        }
    }
    return false;
}

TrayIconImageRef TextImage(const QString& text, bool keepColours, double size)
{
    if (size <= 0) {
        return nullptr;
    }
    QFont font = QGuiApplication::font();
    // Set in pixels rather than points, so the bitmap does not depend on the screen's resolution.
    font.setPixelSize(kTextPixels);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    if (keepColours) {
        // Set before the line is created, so the width measured below is that of the emoji font's
        // glyphs.
        layout.setFormats(EmojiRanges(text));
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        InvalidSetting(QStringLiteral("The icon text could not be laid out."));
    }
    line.setLineWidth(kMaxTextWidth);
    layout.endLayout();
    const QSizeF measured(line.naturalTextWidth(), line.height());
    if (!measured.isValid()) {
        InvalidSetting(QStringLiteral("The icon text could not be measured."));
    }
    const double width = std::ceil(measured.width() + kTextMargin);
    const double height = std::ceil(measured.height() + kTextMargin);
    // Text too large for the bitmap gives null, not an exception. With the margin of 64, a
    // measured width over 8128 or a height over 960 is too much.
    if (width < 1 || height < 1 || width > kMaxTextWidth || height > kMaxTextHeight) {
        return nullptr;
    }
    QImage bitmap = WorkingBitmap(int(width), int(height));
    if (bitmap.isNull()) {
        return nullptr;
    }
    {
        BitmapPainter painter(bitmap);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(bitmap.rect(), Qt::transparent);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setRenderHint(QPainter::TextAntialiasing);
        // A template's colour is replaced when it is shown, so black serves as its shape. Text in
        // colour is not recoloured, so its plain letters need the palette's colour now.
        painter->setPen(keepColours ? LabelColour() : QColor(Qt::black));
        layout.draw(painter.Get(), QPointF(kTextMargin / 2.0, kTextMargin / 2.0));
    }
    // The block above has ended the painter, so the bitmap is complete when its pixels are
    // scanned. Text kept in colour is marked as no template.
    return ImageFromInkBitmap(bitmap, !keepColours, size, StatusTextWidthLimit());
}

TrayIconImageRef InkFittedImage(const TrayIconImage* image, double size)
{
    if (!image || size <= 0 || image->Points().width() <= 0 || image->Points().height() <= 0) {
        return nullptr;
    }
    // Four pixels for each point within fixed bounds: 18 points give 72, raised to 128; 64 give
    // 256; 300 give 1200, cut to 1024.
    const int side = qBound(kMinSquare, int(std::ceil(4.0 * size)), kMaxSquare);
    QImage bitmap = WorkingBitmap(side, side);
    if (bitmap.isNull()) {
        return nullptr;
    }
    const double w = image->Points().width();
    const double h = image->Points().height();
    // Fills the longer side of the square and centres the other: 20 x 10 points on 128 pixels give
    // k = 6.4, drawn 128 x 64 at a top offset of 32.
    const double k = side / qMax(w, h);
    {
        BitmapPainter painter(bitmap);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        QImage source = image->Pixels();
        source.setDevicePixelRatio(1.0);
        painter->drawImage(QRectF((side - w * k) / 2.0, (side - h * k) / 2.0, w * k, h * k), source);
    }
    // The limit of 0 makes the height the width limit too, so the result fits a square of size
    // points.
    return ImageFromInkBitmap(bitmap, image->IsTemplate(), size, 0);
}

TrayIconImageRef ImageFromInkBitmap(const QImage& bitmap, bool isTemplate, double height, double widthLimit)
{
    if (bitmap.isNull() || height <= 0) {
        return nullptr;
    }
    // The scan below reads each row as 32-bit QRgb values, which holds for these two formats;
    // another depth would be misread.
    if (bitmap.format() != QImage::Format_ARGB32_Premultiplied && bitmap.format() != QImage::Format_ARGB32) {
        return nullptr;
    }
    const int width = bitmap.width();
    const int rows = bitmap.height();
    // Starts as an inverted box, so a bitmap without any ink leaves maximum below minimum and
    // returns null below.
    int minX = width;
    int minY = rows;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Any alpha above zero counts as ink, so faint smoothed edges are not cut away.
            if (qAlpha(line[x]) > 0) {
                minX = qMin(minX, x);
                maxX = qMax(maxX, x);
                minY = qMin(minY, y);
                maxY = qMax(maxY, y);
            }
        }
    }
    if (maxX < minX || maxY < minY) {
        return nullptr;
    }
    // One spare pixel on each side, held inside the bitmap: ink of 40 x 100 away from the edges
    // gives a crop of 42 x 102.
    const int x0 = qMax(0, minX - 1);
    const int y0 = qMax(0, minY - 1);
    const int x1 = qMin(width - 1, maxX + 1);
    const int y1 = qMin(rows - 1, maxY + 1);
    const int cropWidth = x1 - x0 + 1;
    const int cropHeight = y1 - y0 + 1;
    QImage cropped = bitmap.copy(x0, y0, cropWidth, cropHeight);
    if (cropped.isNull()) {
        return nullptr;
    }
    cropped.setDevicePixelRatio(1.0);
    const double limit = widthLimit > 0 ? widthLimit : height;
    // The tighter of the two limits decides. At height 18 and limit 200 a crop of 510 x 102
    // becomes 90 x 18, while one of 2040 x 102 meets the width first and becomes 200 x 10.
    const double k = qMin(height / cropHeight, limit / cropWidth);
    // Only the point size is reduced; the cropped pixels go along in full.
    return std::make_shared<TrayIconImage>(cropped, QSizeF(cropWidth * k, cropHeight * k), isTemplate);
}

} // namespace TrayIconController

/*
 * Draws and measures through a QPainter, using public font, colour and pen fields that are read
 * when a call needs them. Text drawing and measuring both go through CurrentFont, so widths match
 * what is painted. Clip hands out a second surface on the same painter and restores the painter
 * when that surface is destroyed, so it must be gone before its parent draws again. SaveState and
 * RestoreState stack the fields alone and leave the painter's own state as it is.
 */
#include "controls/sidebarlistbox/SidebarListboxGraphics.h"

#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace {

struct FontEntry {
    QFont Font;
    QFontMetricsF Metrics;
};

// Fonts are asked for by name, size and style for every cell; each one is
// resolved once.
FontEntry& ResolveFont(const QString& name, double size, bool bold, bool italic, bool underline)
{
    // Kept for the whole run: fonts must not outlive the application object.
    static auto* cache = new QHash<QString, FontEntry*>();
    // The separator keeps a name that ends in digits from running into the size. Bold alone ends
    // the key with 100.
    const QString key = name + u'\x1f' + QString::number(size) + u'\x1f' + QChar(u'0' + (bold ? 1 : 0))
                        + QChar(u'0' + (italic ? 1 : 0)) + QChar(u'0' + (underline ? 1 : 0));
    if (FontEntry* found = cache->value(key)) {
        return *found;
    }
    QFont font = QApplication::font();
    const int desktopSize = QFontInfo(font).pixelSize();
    // A size of 0 or less stands for the desktop's size. SmallSystem then takes 2 less but not
    // under 8: 13 gives 11 and 9 gives 8.
    double pixels = size > 0 ? size : desktopSize;
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        if (size <= 0) {
            pixels = std::max(desktopSize - 2, 8);
        }
    } else if (!name.isEmpty() && name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0) {
        // The application's family follows as the fallback for a name that is not installed.
        font.setFamilies({name, QApplication::font().family()});
    }
    // Rounds to the nearest pixel, so 12.5 gives 13, and stays above 0 as Qt requires.
    font.setPixelSize(std::max(1, int(pixels + 0.5)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    auto* entry = new FontEntry{font, QFontMetricsF(font)};
    cache->insert(key, entry);
    return *entry;
}

} // namespace

SidebarListboxGraphics::SidebarListboxGraphics(QPainter* painter, double width, double height)
    : mPainter(painter)
    , mWidth(width)
    , mHeight(height)
{
}

// Only a surface made by Clip has a saved painter state to give back.
SidebarListboxGraphics::~SidebarListboxGraphics()
{
    if (mRestoreOnExit) {
        mPainter->restore();
    }
}

double SidebarListboxGraphics::ScaleFactor() const
{
    return mPainter->device() ? mPainter->device()->devicePixelRatioF() : 1.0;
}

const QFont& SidebarListboxGraphics::CurrentFont()
{
    // The fields can change without notice, so they are compared with those the held font was made
    // from. Null metrics force the first lookup.
    if (!mMetrics || mFontKeySize != FontSize || mFontKeyBold != Bold || mFontKeyItalic != Italic
        || mFontKeyUnderline != Underline || mFontKeyName != FontName) {
        const FontEntry& entry = ResolveFont(FontName, FontSize, Bold, Italic, Underline);
        mFont = entry.Font;
        mMetrics = std::make_unique<QFontMetricsF>(entry.Metrics);
        mFontKeyName = FontName;
        mFontKeySize = FontSize;
        mFontKeyBold = Bold;
        mFontKeyItalic = Italic;
        mFontKeyUnderline = Underline;
    }
    return mFont;
}

// The reference lasts until a font field changes and CurrentFont runs again, which replaces the
// metrics object.
const QFontMetricsF& SidebarListboxGraphics::Metrics()
{
    CurrentFont();
    return *mMetrics;
}

void SidebarListboxGraphics::UseFill(bool shape)
{
    mPainter->setRenderHint(QPainter::Antialiasing, shape && AntiAliased);
    mPainter->setPen(Qt::NoPen);
    mPainter->setBrush(DrawingColor);
}

void SidebarListboxGraphics::UsePen()
{
    // Lines stay on whole pixels, as the row rules and grids need.
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(DrawingColor);
    // In Qt a width of 0 is a cosmetic pen, one device pixel wide at every scale.
    pen.setWidthF(PenSize <= 1 ? 0 : PenSize);
    pen.setCapStyle(Qt::SquareCap);
    mPainter->setPen(pen);
    mPainter->setBrush(Qt::NoBrush);
}

void SidebarListboxGraphics::FillRectangle(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    mPainter->fillRect(QRectF(x, y, width, height), DrawingColor);
}

void SidebarListboxGraphics::FillRoundRectangle(double x, double y, double width, double height, double arcWidth,
                                                double arcHeight)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    UseFill(true);
    // The arcs are full widths while Qt takes radii, hence the halving. An arc of 30 on a side of
    // 20 is held to a radius of 10.
    mPainter->drawRoundedRect(QRectF(x, y, width, height), std::min(arcWidth / 2, width / 2),
                              std::min(arcHeight / 2, height / 2));
}

void SidebarListboxGraphics::DrawRoundRectangle(double x, double y, double width, double height, double arcWidth,
                                                double arcHeight)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    mPainter->setRenderHint(QPainter::Antialiasing, AntiAliased);
    QPen pen(DrawingColor);
    pen.setWidthF(PenSize);
    mPainter->setPen(pen);
    mPainter->setBrush(Qt::NoBrush);
    // The pen runs inside the rectangle, as the surface's own outline does.
    const double inset = PenSize / 2;
    // With a pen of 2 and a width of 100, the path starts 1 inside and is 98 wide, so the stroke's
    // outer edge meets the rectangle.
    mPainter->drawRoundedRect(QRectF(x + inset, y + inset, width - PenSize, height - PenSize),
                              std::min(arcWidth / 2, width / 2), std::min(arcHeight / 2, height / 2));
}

void SidebarListboxGraphics::FillOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    UseFill(true);
    mPainter->drawEllipse(QRectF(x, y, width, height));
}

void SidebarListboxGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    UsePen();
    mPainter->drawLine(QLineF(x1, y1, x2, y2));
}

// The y given is the baseline of the first line. With a wrap width, condense paints one line cut
// with an ellipsis, and without it the text wraps; a width of 0 or less does neither.
void SidebarListboxGraphics::DrawText(const QString& text, double x, double y, double wrapWidth, bool condense)
{
    if (text.isEmpty()) {
        return;
    }
    const QFont& font = CurrentFont();
    mPainter->setFont(font);
    mPainter->setPen(DrawingColor);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    if (wrapWidth > 0 && condense) {
        const QFontMetricsF& metrics = Metrics();
        QString line = text;
        // Condensed text keeps only what stands before the first line break.
        const qsizetype lineEnd = line.indexOf(QLatin1Char('\n'));
        if (lineEnd >= 0) {
            line.truncate(lineEnd);
        }
        if (metrics.horizontalAdvance(line) > wrapWidth) {
            line = metrics.elidedText(line, Qt::ElideRight, wrapWidth);
        }
        mPainter->drawText(QPointF(x, y), line);
        return;
    }
    if (wrapWidth > 0) {
        const double ascent = Metrics().ascent();
        // Qt lays wrapped text from the top of the rectangle, so it starts one ascent higher to
        // put the first baseline on y. The large height leaves room for long texts.
        mPainter->drawText(QRectF(x, y - ascent, wrapWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                           text);
        return;
    }
    mPainter->drawText(QPointF(x, y), text);
}

double SidebarListboxGraphics::TextWidth(const QString& text)
{
    return Metrics().horizontalAdvance(text);
}

double SidebarListboxGraphics::TextHeight()
{
    return Metrics().height();
}

double SidebarListboxGraphics::TextHeight(const QString& text, double wrapWidth)
{
    const QFontMetricsF& metrics = Metrics();
    // A width this large counts as no wrapping, and the line breaks alone set the height: two
    // breaks make three lines, and an empty text makes one.
    if (wrapWidth >= 1e5) {
        return metrics.height() * double(text.count(QLatin1Char('\n')) + 1);
    }
    return metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, text).height();
}

double SidebarListboxGraphics::FontAscent()
{
    return Metrics().ascent();
}

std::unique_ptr<SidebarListboxGraphics> SidebarListboxGraphics::Clip(double x, double y, double width, double height)
{
    // Paired with the restore in the destructor. In between, the painter's origin is the clip's
    // corner, so the new surface draws from 0, 0.
    mPainter->save();
    mPainter->translate(x, y);
    // Intersecting keeps a nested clip inside its parent's. A negative size becomes 0 and shows
    // nothing.
    mPainter->setClipRect(QRectF(0, 0, std::max(0.0, width), std::max(0.0, height)), Qt::IntersectClip);
    auto clipped = std::make_unique<SidebarListboxGraphics>(mPainter, width, height);
    clipped->mRestoreOnExit = true;
    // The new surface starts with this one's settings; later changes to them do not flow back.
    clipped->FontName = FontName;
    clipped->FontSize = FontSize;
    clipped->Bold = Bold;
    clipped->Italic = Italic;
    clipped->Underline = Underline;
    clipped->DrawingColor = DrawingColor;
    clipped->PenSize = PenSize;
    clipped->AntiAliased = AntiAliased;
    return clipped;
}

void SidebarListboxGraphics::SaveState()
{
    mSaved.push_back({FontName, FontSize, Bold, Italic, Underline, DrawingColor, PenSize, AntiAliased});
}

void SidebarListboxGraphics::RestoreState()
{
    // A call with nothing saved leaves the fields as they are.
    if (mSaved.empty()) {
        return;
    }
    const Saved& saved = mSaved.back();
    FontName = saved.FontName;
    FontSize = saved.FontSize;
    Bold = saved.Bold;
    Italic = saved.Italic;
    Underline = saved.Underline;
    DrawingColor = saved.DrawingColor;
    PenSize = saved.PenSize;
    AntiAliased = saved.AntiAliased;
    // Removed last, because saved refers to the entry inside the vector.
    mSaved.pop_back();
}

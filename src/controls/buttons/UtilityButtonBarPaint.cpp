/*
 * Paints one bar piece in layers: background, pop-up triangle, icon, caption and, last, the
 * borders, which therefore lie over the rest. HandlePaint first settles the icon pair and its
 * disabled copy, then works out the dark, pressed and enabled states that the layers share. The
 * icon's place also yields the offset that moves the caption aside, so the icon has to be handled
 * before the caption. ButtonLayout supplies the positions, while fonts and colours are chosen
 * here.
 */
#include "controls/buttons/UtilityButtonBar.h"

#include "controls/ControlState.h"
#include "controls/buttons/ButtonLayout.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// A pair with no 1x image draws as no icon.
bool HasPicture(const std::shared_ptr<DualPicture>& pair)
{
    // The 2x image is required as well, so a pair lacking either one counts as no icon.
    return pair && !pair->Pic.isNull() && !pair->Pic2x.isNull();
}

} // namespace

// A grip ignores both Icon and ProvideIcons. Its pair is kept once both images are there; until
// then each paint asks for the pictures again. For other pieces a set icon wins, and the provider
// is called at each paint without one.
std::shared_ptr<DualPicture> UtilityButtonBar::IconOfThisPaint()
{
    if (IsResizerHandle) {
        if (!HasPicture(mGripIcon)) {
            const auto [pic, pic2x] = GripPictures();
            mGripIcon = pic.isNull() && pic2x.isNull() ? nullptr : std::make_shared<DualPicture>(pic, pic2x);
        }
        return mGripIcon;
    }
    if (mIcon) {
        return mIcon;
    }
    return ProvideIcons ? ProvideIcons() : nullptr;
}

void UtilityButtonBar::DeriveDisabledIcon()
{
    // Pairs are compared by pointer, so new images put into the same pair would not be noticed.
    // Holding the source pair also keeps its address from being reused by a new one.
    if (!HasPicture(mPaintIcon) || (mDisabledIcon && mDisabledIconSource == mPaintIcon)) {
        return;
    }
    mDisabledIcon = mPaintIcon->MakeDisabled();
    mDisabledIconSource = mPaintIcon;
}

// An empty FontName or a FontSize of 0 keeps the widget's own family or size. Styles go on last,
// so text measured with this font includes them.
QFont UtilityButtonBar::CaptionFont() const
{
    QFont captionFont = font();
    if (!FontName.isEmpty()) {
        captionFont.setFamily(FontName);
    }
    if (FontSize > 0) {
        captionFont.setPointSizeF(static_cast<double>(FontSize));
    }
    ApplyTextStyle(captionFont);
    return captionFont;
}

void UtilityButtonBar::HandlePaint(QPainter* g)
{
    mPaintIcon = IconOfThisPaint();
    DeriveDisabledIcon();
    if (!g || width() < 1 || height() < 1) {
        return;
    }
    g->save();
    QPen squareEnds = g->pen();
    squareEnds.setCapStyle(Qt::SquareCap);
    g->setPen(squareEnds);
    const bool dark = ControlState::IsDarkMode();
    const bool pressed = mDrawPressed || (MouseIsWithin && MouseIsDown);
    PaintBackground(g, dark, pressed);
    if (IsPopupButton) {
        PaintTriangle(g, dark);
    }
    const bool enabled = isActiveWindow() && isEnabled() && ControlState::ParentsEnabled(this);
    const QColor textColour = palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);

    std::shared_ptr<DualPicture> icon = enabled ? mPaintIcon : mDisabledIcon;
    int captionOffset = 0;
    if (HasPicture(icon)) {
        // Inversion is applied to whichever copy was chosen, so a disabled icon is inverted in
        // dark mode too. The result is not kept and is made anew at each such paint.
        if (dark && mDarkModeInvertsIcon) {
            icon = icon->Invert();
        }
        const ButtonLayout::Icon place = ButtonLayout::BarIcon(width(), height(), icon->Pic.width(), icon->Pic.height(),
                                                               !mCaption.isEmpty());
        PictureDrawing::DrawPicture(g, icon.get(), place.X, place.Y, DrawingScale());
        // Stays 0 when there is no icon, which BarCaption takes as the sign to use its plain
        // 12-point margin.
        captionOffset = place.CaptionOffset;
    }
    PaintCaption(g, mCaption, captionOffset, textColour);
    PaintBorders(g, dark);
    g->restore();
}

void UtilityButtonBar::PaintBackground(QPainter* g, bool dark, bool pressed)
{
    QColor top;
    QColor bottom;
    if (pressed) {
        top = dark ? QColor(0x51, 0x51, 0x51) : QColor(0xb3, 0xb3, 0xb3);
        bottom = dark ? QColor(0x46, 0x46, 0x46) : QColor(0xa6, 0xa6, 0xa6);
    } else {
        top = dark ? QColor(0x3a, 0x3a, 0x3a) : QColor(0xf9, 0xf9, 0xf9);
        bottom = dark ? QColor(0x33, 0x33, 0x33) : QColor(0xf2, 0xf2, 0xf2);
    }
    // Row 0 is left to the top border when there is one.
    const int first = HasTopBorder ? 1 : 0;
    // A bar 22 high with a top border fills 21 rows, starting at row 1.
    PictureDrawing::PaintGradient(g, 0, height() - first, first, top, bottom, -1, -1, false);
}

// The triangle points down: at width 100 and height 22 its corners are (86, 10), (92, 10) and (89,
// 13).
void UtilityButtonBar::PaintTriangle(QPainter* g, bool dark)
{
    const int x = ButtonLayout::BarTriangleX(width());
    const int y = ButtonLayout::BarTriangleY(height());
    QPainterPath triangle;
    triangle.moveTo(x, y);
    triangle.lineTo(x + 6, y);
    triangle.lineTo(x + 3, y + 3);
    triangle.closeSubpath();
    g->fillPath(triangle, dark ? palette().color(QPalette::Active, QPalette::Text) : QColor(Qt::black));
}

void UtilityButtonBar::PaintCaption(QPainter* g, const QString& caption, int captionOffset, const QColor& colour)
{
    const QFont captionFont = CaptionFont();
    const QFontMetrics metrics(captionFont);
    const int baseline = ButtonLayout::BarBaseline(height(), HasTopBorder, HasBottomBorder, metrics.height(),
                                                   metrics.ascent());
    ButtonLayout::Span span;
    // The pop-up case comes first, so such a piece ignores the caption alignment and its text is
    // always cut to end before the triangle.
    if (IsPopupButton) {
        span = ButtonLayout::BarPopupCaption(width(), captionOffset);
    } else if (caption.isEmpty()) {
        return;
    } else {
        span = ButtonLayout::BarCaption(width(), captionOffset, static_cast<int>(mCaptionAlignment), HasLeftBorder,
                                        HasRightBorder, metrics.horizontalAdvance(caption));
    }
    if (span.Limited && span.Width <= 0) {
        return;
    }
    // A centred caption is unlimited and drawn whole, even where it runs past the piece's sides.
    // The others end in an ellipsis when too long.
    const QString shown = span.Limited ? metrics.elidedText(caption, Qt::ElideRight, span.Width) : caption;
    g->setRenderHint(QPainter::TextAntialiasing);
    g->setFont(captionFont);
    g->setPen(colour);
    g->drawText(QPointF(span.X, baseline), shown);
}

void UtilityButtonBar::PaintBorders(QPainter* g, bool dark)
{
    // Without antialiasing the one-point lines are not smeared over two rows. The far edges are at
    // width - 1 and height - 1, the last positions inside.
    g->setRenderHint(QPainter::Antialiasing, false);
    const int right = width() - 1;
    const int bottom = height() - 1;
    QPen pen = g->pen();
    pen.setWidth(1);
    pen.setColor(dark ? QColor(0x63, 0x63, 0x63) : mBorderColor);
    g->setPen(pen);
    if (HasTopBorder) {
        g->drawLine(0, 0, right, 0);
    }
    // In dark mode the sides and bottom are darker than the top. Being drawn later, the side lines
    // also take the top corner pixels.
    pen.setColor(dark ? QColor(0x51, 0x51, 0x51) : mBorderColor);
    g->setPen(pen);
    if (HasLeftBorder) {
        g->drawLine(0, 0, 0, bottom);
    }
    if (HasRightBorder) {
        g->drawLine(right, 0, right, bottom);
    }
    if (HasBottomBorder) {
        g->drawLine(0, bottom, right, bottom);
    }
}

/*
 * Draws a push button as a body with a caption over it and turns mouse and key input into Action.
 * The mouse handlers keep two flags, pressed and inside, and ask for a repaint. HandlePaint
 * combines those flags with the style settings, gets the body's size from ButtonLayout and hands
 * it to one body painter and then the caption painter. Bodies are built as pictures in device
 * pixels and drawn back in points. The small form, fixed by the first run of InitializeControl,
 * feeds the body height, the baseline and the font size from then on.
 */
#include "controls/buttons/TexturedButton.h"

#include "controls/ControlState.h"
#include "controls/buttons/ButtonLayout.h"
#include "foundation/PictureDrawing.h"
#include "foundation/SystemQueries.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The small form's standard size stands to the regular one as the desktop's
// small control font does to its regular font.
constexpr double kSmallFontShare = 11.0 / 13.0;

// Everything outside the rounded rectangle over the whole picture becomes
// transparent; corner is the diameter of the corner arcs, in pixels.
void ClipToRoundedRect(QImage& picture, int corner)
{
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(0, 0, picture.width(), picture.height()), corner / 2.0, corner / 2.0);
}

QImage TransparentPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

TexturedButton::TexturedButton(QWidget* parent)
    : ButtonCanvas(parent)
{
}

TexturedButton::TexturedButton(const QString& caption, QWidget* parent)
    : ButtonCanvas(parent, caption)
{
}

void TexturedButton::SetDrawPressed(bool pressed)
{
    mDrawPressed = pressed;
    repaint();
}

void TexturedButton::SetDarkButton(bool dark)
{
    mDarkButton = dark;
    repaint();
}

void TexturedButton::SetOnDarkBackground(bool onDark)
{
    mOnDarkBackground = onDark;
    repaint();
}

void TexturedButton::SetDynamicHeight(bool dynamic)
{
    mDynamicHeight = dynamic;
    repaint();
}

void TexturedButton::SetFontSize(qint64 size)
{
    mFontSize = size;
    repaint();
}

void TexturedButton::Push()
{
    emit Action();
}

// The form is decided once: a control first measured at 22 stays small even if it later grows, and
// one measured at 23 stays regular even if it shrinks.
void TexturedButton::InitializeControl()
{
    if (mHasInitialized) {
        return;
    }
    mSmallVersion = height() < 23;
    mHasInitialized = true;
}

bool TexturedButton::Inside(int x, int y) const
{
    return x >= 0 && x <= width() && y >= 0 && y <= height();
}

bool TexturedButton::HandleMouseDown(int, int)
{
    mMousePressed = true;
    mMouseIn = true;
    update();
    return true;
}

void TexturedButton::HandleMouseDrag(int x, int y)
{
    const bool inside = Inside(x, y);
    // A repaint is asked for only when the pointer crosses the edge, since moves on one side of it
    // leave the look unchanged.
    if (inside != mMouseIn) {
        mMouseIn = inside;
        update();
    }
}

// The flags are settled before Action is emitted, so a handler finds the button already released.
// No member is touched after the signal.
void TexturedButton::HandleMouseUp(int x, int y)
{
    mMousePressed = false;
    mMouseIn = Inside(x, y);
    update();
    if (mMouseIn) {
        emit Action();
    }
}

void TexturedButton::showEvent(QShowEvent* event)
{
    ButtonCanvas::showEvent(event);
    if (mOpened) {
        return;
    }
    // Set before Opening is emitted, so a handler that hides and shows the button again does not
    // raise it twice. The focus policy comes after the signal and replaces one set by a handler.
    mOpened = true;
    emit Opening();
    setFocusPolicy(ControlState::ButtonsAcceptFocus() ? Qt::TabFocus : Qt::NoFocus);
}

// An explicit size wins over the small form's reduction. Without one, a 13-point font becomes 11
// points in the small form. A font sized in pixels reports a point size of -1, and the test above
// 0 leaves it alone.
QFont TexturedButton::CaptionFont() const
{
    QFont captionFont = font();
    if (mFontSize > 0) {
        captionFont.setPointSizeF(SystemQueries::FixFontSize(captionFont.family(), static_cast<int>(mFontSize)));
    } else if (mSmallVersion && captionFont.pointSizeF() > 0) {
        captionFont.setPointSizeF(captionFont.pointSizeF() * kSmallFontShare);
    }
    return captionFont;
}

void TexturedButton::HandlePaint(QPainter* g)
{
    const int scale = DrawingScale();
    // Has to come before TexturedBody and CaptionFont, which both depend on the small form.
    InitializeControl();
    const bool dark = mDarkButton || ControlState::IsDarkMode();
    if (!g || width() < 1 || height() < 1) {
        return;
    }
    const ButtonLayout::Body body = ButtonLayout::TexturedBody(mSmallVersion, dark, mDynamicHeight, height());
    const bool pressed = mDrawPressed || (mMouseIn && mMousePressed);
    // An inactive window gives the disabled look too, though the button itself may still be
    // enabled.
    const bool enabled = isActiveWindow() && isEnabled() && ControlState::ParentsEnabled(this);
    g->save();
    if (dark) {
        PaintDarkBody(g, body.Height, body.Corner, pressed, scale);
    } else {
        PaintLightBody(g, body.Height, body.Corner, pressed, scale);
    }
    PaintCaption(g, body.Height, body.Corner, dark, pressed, enabled);
    g->restore();
}

void TexturedButton::PaintLightBody(QPainter* g, int bodyHeight, int corner, bool pressed, int scale)
{
    const int pictureWidth = width() * scale;
    // The picture leaves out the outline's top and bottom rows: a body 23 high at scale 2 gives 42
    // pixels, shown as 21 points starting at y = 1.
    const int pictureHeight = (bodyHeight - 2) * scale;
    // A body shrunk below its outline has no fill.
    if (pictureWidth >= 1 && pictureHeight >= 1) {
        QImage picture = TransparentPicture(pictureWidth, pictureHeight);
        {
            // This painter lives in its own block because it must end before ClipToRoundedRect
            // opens another on the same image.
            QPainter p(&picture);
            PictureDrawing::PaintGradientNew(&p, false, 0, 0, pictureWidth, pictureHeight,
                                             pressed ? QColor(0x7a, 0x78, 0x7a) : QColor(0xfd, 0xfe, 0xfd),
                                             pressed ? QColor(0xb2, 0xb3, 0xb3) : QColor(0xbb, 0xb9, 0xb9), 0, false);
        }
        ClipToRoundedRect(picture, corner * scale);
        // Set only after the painting is done: a painter opened on an image with a ratio of 2
        // would scale the pixel coordinates used above once more.
        picture.setDevicePixelRatio(scale);
        g->drawImage(QPointF(0, 1), picture);
    }
    g->setRenderHint(QPainter::Antialiasing);
    g->setPen(QPen(QColor(0x6a, 0x6a, 0x6a), 1));
    g->setBrush(Qt::NoBrush);
    // Half a point in, so the one-point line falls on the body's edge pixels.
    g->drawRoundedRect(QRectF(0.5, 0.5, width() - 1, bodyHeight - 1), corner / 2.0, corner / 2.0);
}

void TexturedButton::PaintDarkBody(QPainter* g, int bodyHeight, int corner, bool pressed, int scale)
{
    const int w = width() * scale;
    // One row less than the body, which leaves the last row for the light edge: a body 23 high has
    // its picture in rows 0 to 21 and the edge at y = 22.
    const int p = (bodyHeight - 1) * scale;
    if (w >= 1 && p >= 1) {
        QImage picture = TransparentPicture(w, p);
        {
            QPainter pg(&picture);
            if (pressed) {
                PictureDrawing::PaintGlass(&pg, 0, 0, w, p, QColor(0x16, 0x16, 0x16), QColor(0x15, 0x15, 0x15),
                                           QColor(0x13, 0x13, 0x13), QColor(0x1c, 0x1c, 0x1c), false);
            } else {
                PictureDrawing::PaintGlass(&pg, 0, 0, w, p, QColor(0x44, 0x44, 0x44), QColor(0x2b, 0x2b, 0x2b),
                                           QColor(0x22, 0x22, 0x22), QColor(0x2a, 0x2a, 0x2a), false);
            }
            QPen pen(pressed ? QColor(0x13, 0x13, 0x13) : QColor(0x62, 0x62, 0x62), scale);
            pen.setCapStyle(Qt::FlatCap);
            pg.setPen(pen);
            // The line runs past both sides of the picture, so its ends are never seen. The pen is
            // scale pixels wide, which makes it one point on screen.
            pg.drawLine(-2 * scale, scale, w + 2 * scale, scale);
            pen.setColor(QColor(0x2f, 0x2f, 0x2f));
            pg.setPen(pen);
            pg.drawLine(-2 * scale, p - 2 * scale, w + 2 * scale, p - 2 * scale);
            pen.setColor(Qt::black);
            pg.setPen(pen);
            pg.setBrush(Qt::NoBrush);
            pg.setRenderHint(QPainter::Antialiasing);
            // Half the pen's width, so the outline lies wholly inside the picture instead of
            // losing its outer half.
            const double inset = scale / 2.0;
            pg.drawRoundedRect(QRectF(inset, inset, w - scale, p - scale), corner * scale / 2.0, corner * scale / 2.0);
        }
        ClipToRoundedRect(picture, corner * scale);
        picture.setDevicePixelRatio(scale);
        g->drawImage(QPointF(0, 0), picture);
    }
    // A faint light edge under the body; a painter always blends, so the
    // opaque stand-ins are never needed here.
    g->setRenderHint(QPainter::Antialiasing, false);
    g->setPen(QPen(QColor(255, 255, 255, 17), 1));
    g->drawLine(QPointF(corner / 2.0, bodyHeight - 1), QPointF(width() - corner / 2.0, bodyHeight - 1));
}

void TexturedButton::PaintCaption(QPainter* g, int bodyHeight, int corner, bool dark, bool pressed, bool enabled)
{
    g->setRenderHint(QPainter::Antialiasing);
    g->setRenderHint(QPainter::TextAntialiasing);
    QFont captionFont = CaptionFont();
    // Measured before any style, so a bold caption sits where a plain one does.
    const QFontMetrics plain(captionFont);
    const int baseline = ButtonLayout::TexturedBaseline(bodyHeight, plain.height(), plain.ascent(), mSmallVersion);
    if (mCaption.isEmpty()) {
        return;
    }
    // From here on the width comes from the styled font, since bold text can be wider, while the
    // baseline keeps the plain font's measure.
    ApplyTextStyle(captionFont);
    const QFontMetrics metrics(captionFont);
    const ButtonLayout::Span span = ButtonLayout::TexturedCaption(width(), corner, metrics.horizontalAdvance(mCaption));
    // A control no wider than its two corners has no room for text: width 16 with corner 8 leaves
    // 0.
    if (span.Width <= 0) {
        return;
    }
    const QString shown = metrics.elidedText(mCaption, Qt::ElideRight, span.Width);
    g->setFont(captionFont);
    // A paler copy one point lower gives the light style its engraved look. It is drawn first so
    // that the caption itself covers it where they overlap.
    if (!dark && enabled) {
        g->setPen(pressed ? QColor(0xc5, 0xc5, 0xc5) : QColor(0xdc, 0xdc, 0xdc));
        g->drawText(QPointF(span.X, baseline + 1), shown);
    }
    QColor colour;
    if (dark) {
        colour = enabled ? QColor(0xe5, 0xe5, 0xe5) : QColor(0x66, 0x66, 0x66);
    } else {
        colour = enabled ? palette().color(QPalette::Active, QPalette::Text) : QColor(0x60, 0x60, 0x60);
    }
    g->setPen(colour);
    g->drawText(QPointF(span.X, baseline), shown);
}

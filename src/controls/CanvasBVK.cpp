/*
 * Shows a backdrop pair in the middle of the widget and reports mouse activity through the BVK
 * handlers. Painting runs backdrop first, then PaintBVK with the same painter, so what that draws
 * lies on top. Moves split in two: with a button held after a press they become drags, otherwise
 * plain moves, and each kind keeps its last position in its own pair of fields.
 */
#include "controls/CanvasBVK.h"

#include "foundation/ExtensionGraphics.h"
#include "foundation/PictureBVK.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CanvasBVK::CanvasBVK(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void CanvasBVK::SetBackdropBVK(const std::shared_ptr<PictureBVK>& backdrop)
{
    mBackdrop = backdrop;
    repaint();
}

int CanvasBVK::DrawingScale() const
{
    return std::max(1, static_cast<int>(devicePixelRatioF()));
}

bool CanvasBVK::CheckMouseWithin(qint64 x, qint64 y) const
{
    return x >= 0 && x <= width() - 1 && y >= 0 && y <= height() - 1;
}

void CanvasBVK::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mBackdrop && !mBackdrop->Pic.isNull()) {
        // Integer halves: a picture larger than the canvas starts left of it.
        const int x = (width() - mBackdrop->Pic.width()) / 2;
        // Division truncates toward zero: a canvas 100 high with a picture 131 high gives -31 / 2
        // = -15.
        const int y = (height() - mBackdrop->Pic.height()) / 2;
        ExtensionGraphics::DrawPictureBVK(&g, mBackdrop.get(), x, y, DrawingScale());
    }
    PaintBVK(&g);
}

void CanvasBVK::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseLastDragX = at.x();
    MouseLastDragY = at.y();
    MouseIsWithin = CheckMouseWithin(at.x(), at.y());
    MouseIsDown = true;
    // The answer is kept until the next press; false means mouseReleaseEvent updates the fields
    // but does not call MouseUpBVK.
    mWantsMouseUp = MouseDownBVK(at.x(), at.y());
    event->accept();
}

void CanvasBVK::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseIsWithin = CheckMouseWithin(at.x(), at.y());
    MouseIsDown = false;
    if (mWantsMouseUp) {
        MouseUpBVK(at.x(), at.y());
    }
    event->accept();
}

void CanvasBVK::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() != Qt::NoButton && MouseIsDown) {
        if (at.x() == MouseLastDragX && at.y() == MouseLastDragY) {
            return;
        }
        MouseLastDragX = at.x();
        MouseLastDragY = at.y();
        // Qt keeps sending moves to the pressed widget when the pointer leaves it, so a drag can
        // carry negative or too large coordinates and MouseIsWithin turns false.
        MouseIsWithin = CheckMouseWithin(at.x(), at.y());
        MouseDragBVK(at.x(), at.y());
        return;
    }
    MouseIsWithin = CheckMouseWithin(at.x(), at.y());
    MouseLastX = at.x();
    MouseLastY = at.y();
    MouseMoveBVK(at.x(), at.y());
}

void CanvasBVK::enterEvent(QEnterEvent*)
{
    MouseIsWithin = true;
    MouseEnterBVK();
}

void CanvasBVK::leaveEvent(QEvent*)
{
    MouseIsWithin = false;
    MouseLastX = -1;
    MouseLastY = -1;
    MouseExitBVK();
}

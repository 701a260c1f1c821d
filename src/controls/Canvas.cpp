/*
 * Paints a centred backdrop and turns Qt's mouse events into the Handle calls that a subclass can
 * override. Each mouse handler updates the public Mouse fields before its Handle call, so code
 * reached from there reads the current state. A press decides through mWantsMouseUp whether its
 * release is passed on.
 */
#include "controls/Canvas.h"

#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is held, and HandleMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
}

// Not to be called while painting: repaint() paints before it returns and would recurse.
void Canvas::SetBackdrop(const std::shared_ptr<DualPicture>& backdrop)
{
    mBackdrop = backdrop;
    repaint();
}

int Canvas::DrawingScale() const
{
    // Truncated, so 1.5 draws at 1 and 2.0 at 2; the floor of 1 covers ratios below one.
    return std::max(1, static_cast<int>(devicePixelRatioF()));
}

bool Canvas::CheckMouseWithin(qint64 x, qint64 y) const
{
    return x >= 0 && x <= width() - 1 && y >= 0 && y <= height() - 1;
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mBackdrop && !mBackdrop->Pic.isNull()) {
        // Integer halves: a picture larger than the canvas starts left of it.
        const int x = (width() - mBackdrop->Pic.width()) / 2;
        const int y = (height() - mBackdrop->Pic.height()) / 2;
        PictureDrawing::DrawPicture(&g, mBackdrop.get(), x, y, DrawingScale());
    }
    HandlePaint(&g);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseLastDragX = at.x();
    MouseLastDragY = at.y();
    MouseIsWithin = CheckMouseWithin(at.x(), at.y());
    MouseIsDown = true;
    mWantsMouseUp = HandleMouseDown(at.x(), at.y());
    event->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseIsWithin = CheckMouseWithin(at.x(), at.y());
    MouseIsDown = false;
    if (mWantsMouseUp) {
        HandleMouseUp(at.x(), at.y());
    }
    event->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() != Qt::NoButton && MouseIsDown) {
        // The press stored its own position here, so a drag is reported only once the pointer has
        // left that point, and repeats of one position are dropped.
        if (at.x() == MouseLastDragX && at.y() == MouseLastDragY) {
            return;
        }
        MouseLastDragX = at.x();
        MouseLastDragY = at.y();
        MouseIsWithin = CheckMouseWithin(at.x(), at.y());
        HandleMouseDrag(at.x(), at.y());
        return;
    }
    MouseIsWithin = CheckMouseWithin(at.x(), at.y());
    MouseLastX = at.x();
    MouseLastY = at.y();
    HandleMouseMove(at.x(), at.y());
}

void Canvas::enterEvent(QEnterEvent*)
{
    MouseIsWithin = true;
    HandleMouseEnter();
}

void Canvas::leaveEvent(QEvent*)
{
    MouseIsWithin = false;
    MouseLastX = -1;
    MouseLastY = -1;
    HandleMouseExit();
}

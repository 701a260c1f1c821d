/*
 * Draws and turns a wheel of fading spokes. Showing the widget starts a timer, each tick moves
 * mStep on by one and asks for a repaint, and paintEvent works out every spoke's shade from mStep
 * alone. Hiding stops the timer but keeps mStep, so the wheel resumes where it stood.
 */
#include "controls/BusyWheel.h"

#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr int kBusyWheelSpokes = 12;
// One turn a second.
constexpr int kBusyWheelStepMs = 1000 / kBusyWheelSpokes;

} // namespace

BusyWheel::BusyWheel(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 0);
    setTextVisible(false);
}

QSize BusyWheel::sizeHint() const
{
    return {32, 32};
}

QSize BusyWheel::minimumSizeHint() const
{
    return {16, 16};
}

// At 32 x 32 the spokes lie between radii of about 7 and 15.5, with a pen about 2.9 wide; at 16 x
// 16 the pen is held at 1.5.
void BusyWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal outer = side / 2 - 0.5;
    const qreal inner = outer * 0.45;
    QColor colour = palette().color(QPalette::WindowText);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int spoke = 0; spoke < kBusyWheelSpokes; ++spoke) {
        // The spoke of this step is the darkest; those behind it fade out.
        const int behind = (mStep - spoke + kBusyWheelSpokes) % kBusyWheelSpokes;
        // Opacity falls from 1.0 at the current spoke (behind 0) to 0.2 at the last (behind 11).
        colour.setAlphaF(1.0 - 0.8 * behind / (kBusyWheelSpokes - 1));
        QPen pen(colour, std::max<qreal>(1.5, side / 11), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        painter.rotate(spoke * 360.0 / kBusyWheelSpokes);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}

void BusyWheel::showEvent(QShowEvent* event)
{
    QProgressBar::showEvent(event);
    mTimer.start(kBusyWheelStepMs, this);
}

void BusyWheel::hideEvent(QHideEvent* event)
{
    mTimer.stop();
    QProgressBar::hideEvent(event);
}

void BusyWheel::timerEvent(QTimerEvent* event)
{
    // The base class may run timers of its own, so other ids go on to it.
    if (event->timerId() != mTimer.timerId()) {
        QProgressBar::timerEvent(event);
        return;
    }
    mStep = (mStep + 1) % kBusyWheelSpokes;
    update();
}

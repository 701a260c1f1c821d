#include "controls/ProgressWheel.h"
#include "support/EventLoop.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// The share of pixels that differ by more than a quarter of a channel's
// range: what a person sees change, not a faint shimmer.
double PlainlyChanged(const QImage& a, const QImage& b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64
                || std::abs(qBlue(p) - qBlue(q)) > 64) {
                ++changed;
            }
        }
    }
    return static_cast<double>(changed) / (a.width() * a.height());
}

} // namespace

// The wheel says that work goes on: it must be seen to turn while it is
// shown, at every size the windows give it, and cost nothing while hidden.
TEST(BusyWheelTest, TurnsWhileShownAndRestsWhileHidden)
{
    for (const int side : {16, 32}) {
        SCOPED_TRACE(side);
        QWidget window;
        auto* wheel = new ProgressWheel(&window);
        wheel->setGeometry(4, 4, side, side);
        window.resize(side + 8, side + 8);
        window.show();
        const QImage first = Rendered(*wheel);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return PlainlyChanged(first, Rendered(*wheel)) > 0.05; }, 3000))
            << "the wheel does not visibly turn";

        window.hide();
        EXPECT_FALSE(wheel->IsTurning());
        window.show();
        EXPECT_TRUE(wheel->IsTurning());
        wheel->hide();
        EXPECT_FALSE(wheel->IsTurning());
    }
}

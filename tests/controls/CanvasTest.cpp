/*
 * These tests drive a Canvas and an ApplicationIconCanvas with made-up mouse events and read back
 * the pixels they paint. Send delivers an event straight to the canvas and Rendered paints it into
 * an image, so most cases need no shown window. The icon tests replace process-wide state, the
 * picture source and the application's window icon, and put it back for the tests that follow.
 */
#include "controls/Canvas.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/ApplicationIconCanvasTesting.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPictures.h"
#include "support/ProjectResourcesFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Delivery is synchronous: the canvas's handlers have run when this returns. The left button is
// named as the cause even for moves; what tells a drag from a plain move is the buttons argument.
void Send(Canvas& canvas, QEvent::Type type, int x, int y, Qt::MouseButtons buttons)
{
    const QPointF at(x, y);
    QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
}

// Passing only DrawChildren leaves out the widget's background, so a pixel the canvas does not
// paint keeps alpha 0. The tests rely on that to find where a picture ends.
QImage Rendered(Canvas& canvas)
{
    QImage image(canvas.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(CanvasTest, TheHitTestExcludesTheRightAndBottomEdgeLines)
{
    Canvas canvas;
    canvas.resize(100, 50);
    const struct {
        int X, Y;
        bool Inside;
    } cases[] = {{0, 0, true}, {99, 49, true}, {100, 10, false}, {10, 50, false}, {-1, 10, false}, {10, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(canvas.CheckMouseWithin(c.X, c.Y), c.Inside) << c.X << "," << c.Y;
    }
    // With no width, not even the origin is inside.
    canvas.resize(0, 50);
    EXPECT_FALSE(canvas.CheckMouseWithin(0, 0));
}

TEST(CanvasTest, TheBackdropIsCentredByIntegerHalvesAndPaintFollowsIt)
{
    Canvas canvas;
    canvas.resize(40, 30);
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::red);
    int paints = 0;
    QObject::connect(&canvas, &Canvas::Paint, [&](QPainter*) { ++paints; });
    // Without a backdrop the owner still paints.
    Rendered(canvas);
    EXPECT_EQ(paints, 1);

    // A 16-point square in a 40 by 30 canvas starts at (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7,
    // so it covers 12 to 27 across and 7 to 22 down. The pixels tested are its two corners and
    // their neighbours just outside.
    canvas.SetBackdrop(std::make_shared<DualPicture>(square, QImage()));
    const QImage image = Rendered(canvas);
    EXPECT_EQ(image.pixelColor(12, 7), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(27, 22), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(11, 7).alpha(), 0);
    EXPECT_EQ(image.pixelColor(28, 22).alpha(), 0);

    canvas.SetBackdrop(nullptr);
    EXPECT_EQ(Rendered(canvas).pixelColor(12, 7).alpha(), 0);
}

TEST(CanvasTest, TheMouseRecordIsCurrentWhenEachEventIsRaised)
{
    Canvas canvas;
    canvas.resize(100, 50);
    QStringList seen;
    bool wantRelease = true;
    // The handler's return value decides whether the press is followed up: true brings drags and
    // MouseUp, false leaves the release unreported.
    canvas.OnMouseDown = [&](int x, int y) {
        seen << QStringLiteral("down %1,%2 %3").arg(x).arg(y).arg(canvas.MouseIsDown);
        return wantRelease;
    };
    QObject::connect(&canvas, &Canvas::MouseUp, [&](int x, int y) {
        seen << QStringLiteral("up %1,%2 %3 %4").arg(x).arg(y).arg(canvas.MouseIsDown).arg(canvas.MouseIsWithin);
    });
    QObject::connect(&canvas, &Canvas::MouseDrag,
                     [&](int x, int y) { seen << QStringLiteral("drag %1,%2").arg(x).arg(y); });
    QObject::connect(&canvas, &Canvas::MouseMove,
                     [&](int x, int y) { seen << QStringLiteral("move %1,%2").arg(x).arg(y); });

    Send(canvas, QEvent::MouseMove, 5, 6, Qt::NoButton);
    EXPECT_EQ(canvas.MouseLastX, 5);
    Send(canvas, QEvent::MouseButtonPress, 10, 10, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, 10, 10, Qt::LeftButton); // at the press point: nothing
    Send(canvas, QEvent::MouseMove, 11, 10, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, 11, 10, Qt::LeftButton); // same as the last drag: nothing
    // The release lies outside the 100-point width. Both flags must already be cleared when
    // MouseUp is raised, hence the "0 0" in the expected list.
    Send(canvas, QEvent::MouseButtonRelease, 120, 10, Qt::NoButton);
    wantRelease = false;
    Send(canvas, QEvent::MouseButtonPress, 1, 1, Qt::LeftButton);
    Send(canvas, QEvent::MouseButtonRelease, 1, 1, Qt::NoButton);
    // The record is cleared on release even though the press was declined and no MouseUp came.
    EXPECT_FALSE(canvas.MouseIsDown);

    EXPECT_EQ(seen, (QStringList{"move 5,6", "down 10,10 1", "drag 11,10", "up 120,10 0 0", "down 1,1 1"}));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_FALSE(canvas.MouseIsWithin);
    // After the pointer leaves, -1 stands for no last position.
    EXPECT_EQ(canvas.MouseLastX, -1);
    EXPECT_EQ(canvas.MouseLastY, -1);
}

TEST(CanvasTest, TheIconCanvasOpensAt64PointsAndDrawsTheProgramsIconFromItsCorner)
{
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ApplicationIconCanvasTesting::SetPictures([&] { return std::make_pair(icon, QImage()); });
    QWidget window;
    auto* canvas = new ApplicationIconCanvas(&window);
    // An odd size is set first so that the 64 by 64 found after showing can only come from the
    // canvas itself.
    canvas->resize(200, 30);
    int paints = 0;
    QObject::connect(canvas, &Canvas::Paint, [&](QPainter*) { ++paints; });
    window.show();
    EXPECT_EQ(canvas->size(), QSize(64, 64));
    QImage image = Rendered(*canvas);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(63, 63), QColor(Qt::blue));
    EXPECT_EQ(paints, 1);

    // Neither the program's pictures nor a desktop icon: blank, Paint still runs.
    ApplicationIconCanvasTesting::SetPictures([] { return std::make_pair(QImage(), QImage()); });
    // The window icon belongs to the whole application, so it is kept here and restored below.
    const QIcon oldIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    image = Rendered(*canvas);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(paints, 2);
    QApplication::setWindowIcon(oldIcon);
    ApplicationIconCanvasTesting::SetPictures({});
}

TEST(CanvasTest, TheIconCanvasDrawsTheProjectsIconWithoutAnyDesktopIcon)
{
    TestSupport::ProjectResources resources;
    resources.Copy();
    ApplicationIconCanvasTesting::SetPictures({});
    const QIcon oldIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    auto* canvas = new ApplicationIconCanvas(&window);
    window.show();
    const QImage icon = picAppIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = Rendered(*canvas);
    QApplication::setWindowIcon(oldIcon);
    // The pixel must not be transparent, or the comparison below could pass with nothing drawn.
    ASSERT_GT(icon.pixelColor(32, 32).alpha(), 0);
    EXPECT_EQ(image.pixelColor(32, 32), icon.pixelColor(32, 32));
}

#pragma once

// The mouse and the keyboard as the desktop delivers them: through the
// control's window, which finds the control under the pointer and, once it is
// pressed, keeps sending it the moves and the release wherever the pointer
// goes. Points are in the control's own coordinates; its window must be
// shown (Show below).
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/EventLoop.h"

namespace ButtonEvents {

inline QPoint InWindow(QWidget& control, int x, int y)
{
    return control.mapTo(control.window(), QPoint(x, y));
}
inline void Press(QWidget& control, int x, int y)
{
    QTest::mousePress(control.window()->windowHandle(), Qt::LeftButton, {}, InWindow(control, x, y));
}
inline void Drag(QWidget& control, int x, int y)
{
    QTest::mouseMove(control.window()->windowHandle(), InWindow(control, x, y));
}
inline void Release(QWidget& control, int x, int y)
{
    QTest::mouseRelease(control.window()->windowHandle(), Qt::LeftButton, {}, InWindow(control, x, y));
}

// A key typed into the window: it reaches the control that has the focus.
inline void Type(QWidget& window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

// Shows the window and waits until it is the active one, so that keys and
// the enabled look follow it.
inline bool Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    return TestSupport::WaitUntil([&] { return window.isActiveWindow(); });
}

// The control as its window last put it on the screen, once the repaints
// asked for so far are done.
inline QImage OnScreen(QWidget& control)
{
    QCoreApplication::processEvents();
    const QPoint at = InWindow(control, 0, 0);
    return control.screen()
        ->grabWindow(control.window()->winId(), at.x(), at.y(), control.width(), control.height())
        .toImage();
}

// The control as it paints itself now, on a transparent image of its size.
inline QImage Rendered(QWidget& control)
{
    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace ButtonEvents

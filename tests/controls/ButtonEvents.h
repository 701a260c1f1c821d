#pragma once

// Mouse and key events sent straight to a control, as the window would
// deliver them.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ButtonEvents {

inline void Mouse(QWidget& control, QEvent::Type type, int x, int y, Qt::MouseButtons held)
{
    const QPointF at(x, y);
    QMouseEvent event(type, at, control.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&control, &event);
}
inline void Press(QWidget& control, int x, int y)
{
    Mouse(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
}
inline void Drag(QWidget& control, int x, int y)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(x, y), control.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &event);
}
inline void Release(QWidget& control, int x, int y)
{
    Mouse(control, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
}

// Whether the control used the key.
inline bool Key(QWidget& control, int key, const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&control, &event);
    return event.isAccepted();
}

// The control drawn on a transparent image of its size.
inline QImage Rendered(QWidget& control)
{
    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace ButtonEvents

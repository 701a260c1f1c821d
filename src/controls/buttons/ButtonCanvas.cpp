#include "controls/buttons/ButtonCanvas.h"

#include <QKeyEvent>

ButtonCanvas::ButtonCanvas(QWidget* parent, const QString& caption)
    : Canvas(parent)
    , mCaption(caption)
{
}

void ButtonCanvas::SetCaption(const QString& caption)
{
    mCaption = caption;
    repaint();
}

void ButtonCanvas::keyPressEvent(QKeyEvent* event)
{
    if (PushesOnKeys()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Space:
            Push();
            event->accept();
            return;
        default:
            break;
        }
    }
    Canvas::keyPressEvent(event);
}

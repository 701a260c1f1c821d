/*
 * Keeps a button's caption and style flags and turns the push keys into Push. Drawing is left to
 * subclasses, which read the caption and pass their font through ApplyTextStyle.
 */
#include "controls/buttons/ButtonCanvas.h"

#include <QFont>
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

void ButtonCanvas::SetTextBold(bool bold)
{
    mTextBold = bold;
    repaint();
}

void ButtonCanvas::SetTextItalic(bool italic)
{
    mTextItalic = italic;
    repaint();
}

void ButtonCanvas::SetTextUnderline(bool underline)
{
    mTextUnderline = underline;
    repaint();
}

// While PushesOnKeys is false, even Return and Space go on to Canvas, as other keys do, so a piece
// that is no button does not swallow them.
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

void ButtonCanvas::ApplyTextStyle(QFont& font) const
{
    if (mTextBold) {
        font.setBold(true);
    }
    if (mTextItalic) {
        font.setItalic(true);
    }
    if (mTextUnderline) {
        font.setUnderline(true);
    }
}

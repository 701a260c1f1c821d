/*
 * Gives a CanvasBVK the same caption, text styles and push keys that ButtonCanvas gives a Canvas.
 * The two classes share no code, so a change to one does not reach the other.
 */
#include "controls/buttons/ButtonCanvasBVK.h"

#include <QFont>
#include <QKeyEvent>

ButtonCanvasBVK::ButtonCanvasBVK(QWidget* parent, const QString& caption)
    : CanvasBVK(parent)
    , mCaption(caption)
{
}

void ButtonCanvasBVK::SetCaption(const QString& caption)
{
    mCaption = caption;
    repaint();
}

void ButtonCanvasBVK::SetTextBold(bool bold)
{
    mTextBold = bold;
    repaint();
}

void ButtonCanvasBVK::SetTextItalic(bool italic)
{
    mTextItalic = italic;
    repaint();
}

void ButtonCanvasBVK::SetTextUnderline(bool underline)
{
    mTextUnderline = underline;
    repaint();
}

// Push runs before the event is accepted, and the early return keeps a handled key from CanvasBVK.
// Other keys are passed on.
void ButtonCanvasBVK::keyPressEvent(QKeyEvent* event)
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
    CanvasBVK::keyPressEvent(event);
}

void ButtonCanvasBVK::ApplyTextStyle(QFont& font) const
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

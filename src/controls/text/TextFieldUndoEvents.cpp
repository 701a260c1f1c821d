// The field's keys, mouse and link mode.
#include "controls/text/TextFieldUndo.h"

#include "controls/text/NumberFieldRules.h"
#include "controls/text/TextControlSupport.h"
#include "foundation/ReadablePalette.h"
#include "platform/DesktopActions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

bool TextFieldUndo::event(QEvent* event)
{
    // Undo belongs to the field's own history (through the Edit menu), not
    // to the editor's.
    if (event->type() == QEvent::ShortcutOverride && TextControlSupport::IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
        return QWidget::event(event);
    }
    return QLineEdit::event(event);
}

void TextFieldUndo::keyPressEvent(QKeyEvent* event)
{
    const QString key = TextControlSupport::KeyTextOf(event);
    if (KeyDown && KeyDown(key)) {
        event->accept();
        return;
    }
    if (CaptureEnterKey && TextControlSupport::IsEnterKey(key)) {
        emit Action();
        event->accept();
        return;
    }
    NumberFieldRules::Modes modes;
    modes.NumberField = NumberField;
    modes.CurrencyField = CurrencyField;
    modes.AllowDecimal = NumberFieldAllowDecimal;
    modes.AllowFirstPlus = NumberFieldAllowFirstPlus;
    modes.AllowNegative = NumberFieldAllowNegative;
    const qint64 start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!NumberFieldRules::AcceptsKey(modes, key, text(), start)) {
        event->accept();
        return;
    }
    // Without a menu bar to carry it, Undo is still the field's own.
    if (TextControlSupport::IsUndoOrRedo(event)) {
        if (event->matches(QKeySequence::Undo)) {
            UndoAction();
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextFieldUndo::mousePressEvent(QMouseEvent* event)
{
    const qint64 x = static_cast<qint64>(event->position().x());
    const qint64 y = static_cast<qint64>(event->position().y());
    const Press press = TakePress(x, y);
    mMouseDownConsumed = press == Press::Taken;
    if (mMouseDownConsumed) {
        event->accept();
        return;
    }
    if (press == Press::Double) {
        emit DoublePressed(x, y);
    }
    // Command is Control here; the press carries the keyboard state it met.
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (URLField && !text().isEmpty() && command) {
        ShowLinkColour(QColor(255, 0, 0));
        mMouseDownConsumed = true;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TextFieldUndo::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a press that the field or its owner took.
    if (mMouseDownConsumed) {
        mMouseDownConsumed = false;
        if (URLField) {
            ShowLinkColour(QColor(0, 0, 255));
            OpenLink();
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextFieldUndo::ShowLinkColour(const QColor& colour)
{
    QPalette shown = palette();
    // Pure blue or red on a dark field would not read.
    const QColor ground = shown.color(QPalette::Base);
    shown.setColor(QPalette::Text, ReadablePalette::ReadableOn(colour, ground, ground));
    setPalette(shown);
}

void TextFieldUndo::OpenLink()
{
    const QString address = text();
    if (address.contains(QLatin1Char('@'))) {
        Platform::Desktop().OpenWebPage(
            QUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address))));
    } else if (address.contains(QStringLiteral("://"))) {
        Platform::Desktop().OpenWebPage(QUrl(address));
    } else {
        Platform::Desktop().OpenWebPage(QUrl(QStringLiteral("http://") + address));
    }
}

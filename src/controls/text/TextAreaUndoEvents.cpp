// The area's keys and mouse.
#include "controls/text/TextAreaUndo.h"

#include "controls/MenuPopup.h"
#include "controls/text/EditContextMenu.h"
#include "controls/text/NumberFieldRules.h"
#include "controls/text/TextControlSupport.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

bool TextAreaUndo::event(QEvent* event)
{
    // A single-line area answers Undo from its own history.
    if (!mMultiLine && event->type() == QEvent::ShortcutOverride
        && TextControlSupport::IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
        // QTextEdit's own base class is called directly, because QTextEdit would claim the key for
        // the editor here. Left unclaimed, the key can trigger a menu shortcut; if none takes it,
        // it comes to keyPressEvent.
        return QAbstractScrollArea::event(event);
    }
    return QTextEdit::event(event);
}

void TextAreaUndo::keyPressEvent(QKeyEvent* event)
{
    const QString key = TextControlSupport::KeyTextOf(event);
    // The owner's handler goes first and can stop everything after it, Action included. It gets an
    // empty text for command keys such as Control with a letter.
    if (KeyDown && KeyDown(key)) {
        event->accept();
        return;
    }
    const bool enter = TextControlSupport::IsEnterKey(key);
    // Action is sent before the number filter, so Return is reported even if the filter turns the
    // key down.
    if (!mMultiLine && enter) {
        emit Action();
    }
    NumberFieldRules::Modes modes;
    modes.NumberField = NumberField;
    modes.CurrencyField = CurrencyField;
    modes.AllowDecimal = NumberFieldAllowDecimal;
    modes.AllowNegative = NumberFieldAllowNegative;
    if (!NumberFieldRules::AcceptsKey(modes, key, toPlainText(), SelectionStart())) {
        event->accept();
        return;
    }
    if (!mMultiLine) {
        // One line holds no line break; Undo is the area's own.
        if (enter) {
            event->accept();
            return;
        }
        // Undo goes to UndoAction, while Redo is accepted and does nothing; neither reaches the
        // editor.
        if (TextControlSupport::IsUndoOrRedo(event)) {
            if (event->matches(QKeySequence::Undo)) {
                UndoAction();
            }
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void TextAreaUndo::mousePressEvent(QMouseEvent* event)
{
    const qint64 x = static_cast<qint64>(event->position().x());
    const qint64 y = static_cast<qint64>(event->position().y());
    const Press press = TakePress(x, y);
    // A press the owner took does not reach the editor, so the cursor and the selection stay as
    // they were.
    if (press == Press::Taken) {
        event->accept();
        return;
    }
    if (press == Press::Double) {
        // The signal goes out before the editor handles this press, so the owner still finds the
        // selection from before it.
        emit DoubleClick(x, y);
    }
    QTextEdit::mousePressEvent(event);
}

void TextAreaUndo::contextMenuEvent(QContextMenuEvent* event)
{
    if (!kOwnContextMenu) {
        QTextEdit::contextMenuEvent(event);
        return;
    }
    QMenu menu;
    CreatePopup(&menu);
    if (QAction* chosen = MenuPopup::PopUp(&menu, event->globalPos())) {
        HandleMenuAction(EditContextMenu::ActionOf(chosen));
    }
}

/*
 * Keeps an editable combo box, its undo history and its edit menu in step. Ordinary edits arrive
 * through editTextChanged and only move the history's last text along, while a forced check, also
 * run when focus is lost, offers the current text to the history. An event filter on the line edit
 * catches the secondary click and presses before the line edit handles them. The menu is filled
 * from the current text and selection, and the chosen item is carried out on the same line edit.
 */
#include "controls/text/ComboBoxUndo.h"

#include "controls/MenuPopup.h"
#include "controls/text/EditContextMenu.h"
#include "controls/text/TextControlSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

ComboBoxUndo::ComboBoxUndo(QWidget* parent)
    : QComboBox(parent)
{
    // This creates the line edit that the rest of the class uses without a null check, so the box
    // must stay editable. A line edit set later would lack the filter installed below.
    setEditable(true);
    mHistory.SetLastText(currentText());
    ResetHistory();
    connect(this, &QComboBox::editTextChanged, this, &ComboBoxUndo::Event_TextChanged);
    lineEdit()->installEventFilter(this);
    // The line edit shows the desktop's own menu unless the box answers first.
    lineEdit()->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void ComboBoxUndo::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    // Opening is sent on the first show only; hiding and showing the box again does not repeat it.
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}

void ComboBoxUndo::Event_TextChanged(const QString& text)
{
    mHistory.SetLastText(text);
    emit TextChanged();
}

void ComboBoxUndo::ResetHistory()
{
    mHistory.Reset(currentText());
}

void ComboBoxUndo::ForceCheckTextChanged()
{
    const QString text = currentText();
    // When the history does not take the text, nothing is announced, so repeated checks stay
    // silent.
    if (!mHistory.Offer(text)) {
        return;
    }
    mHistory.SetLastText(text);
    emit TextChanged();
}

void ComboBoxUndo::UndoAction()
{
    mHistory.Undo([this](const TextUndoHistory::State& earlier) {
        // Changing the text this way also fires editTextChanged, so an undo updates the last text
        // and emits TextChanged like any other edit. The caret goes to the end because the old
        // position may not exist in the earlier text.
        setEditText(earlier.Text);
        lineEdit()->setCursorPosition(static_cast<int>(currentText().size()));
    });
}

void ComboBoxUndo::AddRowWithTag(const QString& text, const QVariant& tag)
{
    addItem(text);
    // addItem appends, so the new row is the last one. The tag goes under the default user role,
    // where itemData finds it.
    setItemData(count() - 1, tag);
}

// ---- Focus and mouse -------------------------------------------------------------------

void ComboBoxUndo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // A pop-up or another window that took the keyboard for a moment gives
    // it back: no new focus. A window that opens or comes to the front with
    // the control as its focus widget gives it the focus it did not have.
    if (mHasFocus) {
        return;
    }
    mHasFocus = true;
    emit FocusReceived();
}

void ComboBoxUndo::focusOutEvent(QFocusEvent* event)
{
    // For a pop-up or a switch of window mHasFocus stays true, which is what lets focusInEvent
    // ignore the return. On a real loss the check runs first, so listeners hear TextChanged before
    // FocusLost.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        mHasFocus = false;
        ForceCheckTextChanged();
        emit FocusLost();
    }
    QComboBox::focusOutEvent(event);
}

bool ComboBoxUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::ContextMenu:
            return Event_ContextClick(static_cast<QContextMenuEvent*>(event)->globalPos());
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && MouseDown) {
                // The press comes in the line edit's coordinates, while the handler expects those
                // of the whole box. An answer of true keeps the press from the line edit.
                const QPoint at = lineEdit()->mapTo(this, mouse->position().toPoint());
                return MouseDown(at.x(), at.y());
            }
            break;
        }
        case QEvent::KeyPress:
            if (KeyDown) {
                return KeyDown(TextControlSupport::KeyTextOf(static_cast<QKeyEvent*>(event)));
            }
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

bool ComboBoxUndo::Event_ContextClick(const QPoint& globalPosition)
{
    // Focus is taken before the menu opens, so FocusReceived comes ahead of any change the menu
    // makes.
    if (!mHasFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    QMenu menu;
    PopulateBase(&menu);
    if (QAction* chosen = MenuPopup::PopUp(&menu, globalPosition)) {
        // The chosen action belongs to the local menu, so it has to be handled before this
        // function ends.
        HandleItem(chosen);
    }
    return true;
}

// ---- Edit menu ---------------------------------------------------------------------------

qint64 ComboBoxUndo::SelectionStart() const
{
    const QLineEdit* edit = lineEdit();
    // Without a selection QLineEdit reports -1 as its start, and text.left(-1) in HandleItem would
    // return the whole text; the caret position is used instead.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

qint64 ComboBoxUndo::SelectionLength() const
{
    return lineEdit()->selectionLength();
}

void ComboBoxUndo::SetTextAndSelection(const QString& text, qint64 start, qint64 length)
{
    setEditText(text);
    lineEdit()->setSelection(static_cast<int>(start), static_cast<int>(length));
    // Replacing the text moves the caret to the end, so an empty selection has its caret put back
    // explicitly.
    if (length == 0) {
        lineEdit()->setCursorPosition(static_cast<int>(start));
    }
}

void ComboBoxUndo::PopulateBase(QMenu* base)
{
    const bool selection = SelectionLength() > 0;
    const QString text = currentText();
    EditContextMenu::Entries entries;
    // Items get an empty tag here, so HandleItem recognises them by caption. The captions must
    // stay equal to the action names.
    entries.TagItems = false;
    entries.Undo = mHistory.CanUndo();
    entries.Cut = selection;
    entries.Copy = selection;
    entries.Paste = EditContextMenu::ClipboardHasText();
    entries.Delete = selection;
    // Off when everything is already selected: for "abc" with 3 characters selected, 3 equals the
    // size.
    entries.SelectAll = SelectionLength() != text.size() && !text.isEmpty();
    entries.StartSpeaking = !text.isEmpty();
    EditContextMenu::Build(base, entries);
}

void ComboBoxUndo::HandleItem(const QAction* item)
{
    using namespace EditContextMenu;
    const QString action = ActionOf(item);
    const QString text = currentText();
    // The three parts are taken before anything changes, since replacing the text also resets the
    // selection. With "abcdef" and "cd" selected they are "ab", "cd" and "ef"; Cut leaves "abef"
    // with the caret at 2.
    const qint64 start = SelectionStart();
    const qint64 length = SelectionLength();
    const QString before = text.left(start);
    const QString selected = text.mid(start, length);
    const QString after = text.mid(start + length);
    QClipboard* clipboard = QApplication::clipboard();
    if (action == kUndo) {
        UndoAction();
    } else if (action == kCut) {
        clipboard->setText(selected);
        SetTextAndSelection(before + after, start, 0);
    } else if (action == kCopy) {
        clipboard->setText(selected);
    } else if (action == kPaste) {
        const QString pasted = clipboard->text();
        // The pasted part ends up selected: "XY" over "cd" gives "abXYef" with "XY" marked.
        SetTextAndSelection(before + pasted + after, start, pasted.size());
    } else if (action == kDelete) {
        SetTextAndSelection(before + after, start, 0);
    } else if (action == kSelectAll) {
        lineEdit()->setSelection(0, static_cast<int>(text.size()));
    } else if (action == kStartSpeaking) {
        TextControlSupport::StartSpeaking(length == 0 ? QString() : selected, text);
    } else if (action == kStopSpeaking) {
        TextControlSupport::StopSpeaking();
    }
}

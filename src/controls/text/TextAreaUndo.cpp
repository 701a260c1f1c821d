/*
 * Sets up the text area and handles its text, selection, focus and find bar calls. A change in the
 * document arrives through textChanged at Event_TextChanged, which in a single-line area first
 * strips a trailing line end and then tells the owner. The multi-line flag decides both the
 * wrapping and whose undo is used; the undo choice is made once, at the first show, so the mode
 * has to be set before then. Losing the focus runs the number-field check before the owner hears
 * of it.
 */
#include "controls/text/TextAreaUndo.h"

#include "controls/text/NumberFieldRules.h"
#include "controls/text/TextFindBar.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <QTextBlock>

TextAreaUndo::TextAreaUndo(QWidget* parent)
    : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &TextAreaUndo::Event_TextChanged);
}

void TextAreaUndo::SetMultiLine(bool multiLine)
{
    mMultiLine = multiLine;
    setLineWrapMode(multiLine ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    const Qt::ScrollBarPolicy policy = multiLine ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

void TextAreaUndo::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    // A widget can be shown many times; mOpened keeps a later show from resetting the history and
    // emitting Opening again.
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
    }
}

void TextAreaUndo::Event_Opening()
{
    if (mMultiLine && Editable()) {
        // The document keeps the undo steps of typing; finding goes through
        // the area's find bar.
        setUndoRedoEnabled(true);
    } else {
        setUndoRedoEnabled(false);
        ResetHistory();
    }
    emit Opening();
}

void TextAreaUndo::Event_TextChanged()
{
    // SetText below raises textChanged again while this method is still running; the flag makes
    // that inner call return at once, so the owner gets one TextChanged and not two.
    if (mTidying) {
        return;
    }
    if (!mMultiLine) {
        const QString arrived = toPlainText();
        QString tidied = arrived;
        // CR LF is tested first so that the pair goes as one. With "42\n" the text becomes "42"
        // and the owner gets Action, then TextChanged.
        if (tidied.endsWith(QStringLiteral("\r\n"))) {
            tidied.chop(2);
        } else if (tidied.endsWith(QLatin1Char('\r')) || tidied.endsWith(QLatin1Char('\n'))
                   || tidied.endsWith(QChar::ParagraphSeparator)) {
            tidied.chop(1);
        }
        if (tidied != arrived) {
            mTidying = true;
            SetText(tidied);
            // Setting plain text puts the cursor at the start, so it is moved behind the last
            // character, where typing goes on.
            QTextCursor end = textCursor();
            end.movePosition(QTextCursor::End);
            setTextCursor(end);
            verticalScrollBar()->setValue(0);
            mTidying = false;
            emit Action();
        }
    }
    emit TextChanged();
}

// ---- Text and selection --------------------------------------------------------------

void TextAreaUndo::SetText(const QString& text)
{
    // setPlainText also clears the document's undo steps, so the user can't undo back past this
    // call.
    setPlainText(text);
    FixScrollbars();
}

QString TextAreaUndo::SelectedText() const
{
    // The document writes line breaks as paragraph separators.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextAreaUndo::SetSelectedText(const QString& text)
{
    // insertText replaces what is selected, or inserts at the cursor when nothing is. textCursor()
    // is a copy, so it is set back to leave the cursor behind the new text.
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    FixScrollbars();
}

void TextAreaUndo::AddText(const QString& text)
{
    // A cursor of its own does the insertion, so a selection in the view is not replaced.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    FixScrollbars();
}

void TextAreaUndo::Paste()
{
    paste();
    FixScrollbars();
}

qint64 TextAreaUndo::SelectionStart() const
{
    return textCursor().selectionStart();
}

qint64 TextAreaUndo::SelectionLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

void TextAreaUndo::FixScrollbars()
{
    if (!parentWidget() || !mMultiLine) {
        return;
    }
    if (!verticalScrollBar()->isVisible() && !horizontalScrollBar()->isVisible()) {
        return;
    }
    // Qt keeps the scroll bars in step with the text; a fresh layout of the
    // view is all a change needs.
    viewport()->update();
    updateGeometry();
}

void TextAreaUndo::SaveSelection()
{
    SavedSelStart = SelectionStart();
    SavedSelLength = SelectionLength();
}

void TextAreaUndo::RestoreSelection()
{
    QTextCursor cursor = textCursor();
    // The character count includes the final paragraph mark, hence the minus one. If only "abc" is
    // left, length is 3, and a saved start of 2 with length 5 selects 2 to 3 instead of running
    // past the end.
    const int length = static_cast<int>(document()->characterCount()) - 1;
    const int start = static_cast<int>(std::clamp<qint64>(SavedSelStart, 0, length));
    cursor.setPosition(start);
    cursor.setPosition(static_cast<int>(std::clamp<qint64>(SavedSelStart + SavedSelLength, 0, length)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextAreaUndo::BeginEditBatch()
{
    // The cursor is kept so that EndEditBatch can close the block opened here.
    mEditingBracket = textCursor();
    mEditingBracket.beginEditBlock();
}

void TextAreaUndo::EndEditBatch()
{
    // A null cursor means that no batch is open, so the call does nothing.
    if (!mEditingBracket.isNull()) {
        mEditingBracket.endEditBlock();
        mEditingBracket = QTextCursor();
    }
}

// ---- Focus ---------------------------------------------------------------------------

void TextAreaUndo::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // A pop-up or another window that took the keyboard for a moment gives
    // it back: no new focus. A window that opens or comes to the front with
    // the control as its focus widget gives it the focus it did not have.
    if (HasFocus) {
        return;
    }
    HasFocus = true;
    emit FocusReceived();
}

void TextAreaUndo::focusOutEvent(QFocusEvent* event)
{
    // For a pop-up or a window switch HasFocus stays true, which is what lets focusInEvent keep
    // quiet when the keyboard comes back.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        HasFocus = false;
        QTextCursor cursor = textCursor();
        if (!mKeepSelectionOnLosingFocus && cursor.hasSelection()) {
            cursor.setPosition(cursor.selectionStart());
            setTextCursor(cursor);
        }
        // Validation comes first, so an owner that reads the text on FocusLost gets the rewritten
        // form.
        ValidateField();
        emit FocusLost();
    }
    QTextEdit::focusOutEvent(event);
}

void TextAreaUndo::ValidateField()
{
    NumberFieldRules::Modes modes;
    modes.NumberField = NumberField;
    modes.CurrencyField = CurrencyField;
    modes.AllowDecimal = NumberFieldAllowDecimal;
    modes.AllowEmpty = NumberFieldAllowEmpty;
    modes.AllowNegative = NumberFieldAllowNegative;
    // No value means the text stays; skipping SetText then spares the cursor position, the undo
    // steps and a needless TextChanged.
    if (const std::optional<QString> rewritten = NumberFieldRules::Validate(modes, toPlainText())) {
        SetText(*rewritten);
    }
}

void TextAreaUndo::FindPanelAction(int action)
{
    if (!mFindBar) {
        mFindBar = new TextFindBar(this);
    }
    // Find next and find previous have nothing to look for while the find text is empty, so they
    // open the bar instead.
    if (action == 1 || mFindBar->FindText().isEmpty()) {
        mFindBar->ShowBar();
        return;
    }
    mFindBar->FindAgain(action == 3);
}

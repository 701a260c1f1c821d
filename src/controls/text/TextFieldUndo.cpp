/*
 * Carries the field through its life on screen: first showing, gaining and losing focus, and the
 * choices of the Edit menu. The first show restarts the history before the owner hears Opening; a
 * real loss of focus validates the text before the owner hears FocusLost. Menu choices change the
 * text through the line edit's own insert, so each change comes back through textChanged to
 * Event_TextChanged, which feeds the history. HasFocus is the field's own view of the focus and
 * outlasts short interruptions, so it can differ from Qt's hasFocus().
 */
#include "controls/text/TextFieldUndo.h"

#include "controls/MenuBarLookup.h"
#include "controls/MenuPopup.h"
#include "controls/text/EditContextMenu.h"
#include "controls/text/TextControlSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMenu>

TextFieldUndo::TextFieldUndo(QWidget* parent)
    : QLineEdit(parent)
{
    // textChanged, unlike textEdited, also fires for setText and insert, so changes made by code,
    // the menu or an undo reach the history as typing does.
    connect(this, &QLineEdit::textChanged, this, &TextFieldUndo::Event_TextChanged);
}

void TextFieldUndo::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Qt sends a show event each time the field reappears; the flag lets only the first one count
    // as the opening.
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
    }
}

void TextFieldUndo::Event_Opening()
{
    // Read once, at the first show: URLField must be set before then for the field to get its
    // underline and link colour here.
    if (URLField) {
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        ShowLinkColour(QColor(0, 0, 255));
    }
    // Comes before the signal: text set before the first show becomes the single starting state
    // and cannot be undone, while text the owner sets in its Opening handler is recorded as a
    // change.
    ResetHistory();
    emit Opening();
    // Tested after the owner's handler, so its changes count.
    ApplyClippingRule();
}

void TextFieldUndo::ApplyClippingRule()
{
    // Only ever switches clipping on. A field that gains a frame or ring later stays clipped until
    // SetClipsToBounds(false) is called.
    if (!hasFrame() && !FocusRing) {
        SetClipsToBounds(true);
    }
}

void TextFieldUndo::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    // Needed here as well, since focusInEvent does not reach its own call while HasFocus is
    // already true.
    ApplyClippingRule();
}

bool TextFieldUndo::Password() const
{
    // Other hiding modes, such as NoEcho, do not count as a password here.
    return echoMode() == QLineEdit::Password;
}

void TextFieldUndo::SetPassword(bool on)
{
    // The ring and the read-only state are saved and put back, so that switching the echo mode
    // leaves both as they were.
    const bool ring = FocusRing;
    const bool readOnly = isReadOnly();
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    FocusRing = ring;
    setReadOnly(readOnly);
}

void TextFieldUndo::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A pop-up or another window that took the keyboard for a moment gives
    // it back: no new focus. A window that opens or comes to the front with
    // the control as its focus widget gives it the focus it did not have.
    if (HasFocus) {
        return;
    }
    // Set before the signal, so a handler of FocusReceived finds it true and a focus-in event it
    // causes is not reported again.
    HasFocus = true;
    emit FocusReceived();
    ApplyClippingRule();
}

void TextFieldUndo::focusOutEvent(QFocusEvent* event)
{
    // A pop-up or another window taking the keyboard leaves HasFocus set, which is what lets
    // focusInEvent recognise the return. Neither validation nor FocusLost happens then.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        HasFocus = false;
        if (hasSelectedText()) {
            // Moving the cursor drops the selection; the caret ends where the selection began.
            setCursorPosition(selectionStart());
        }
        // Runs before FocusLost, so the owner reads the text as the number rules left it. A
        // rewrite raises TextChanged first.
        ValidateField();
        emit FocusLost();
        ApplyClippingRule();
    }
    QLineEdit::focusOutEvent(event);
}

// ---- Edit menu ------------------------------------------------------------------------

void TextFieldUndo::CreatePopup(QMenu* base)
{
    const bool editable = !isReadOnly();
    const bool selection = selectionLength() > 0;
    EditContextMenu::Entries entries;
    entries.Undo = CanUndo();
    // A password must not reach the clipboard, so Cut and Copy stay off for it. Delete stays
    // possible because it copies nothing.
    entries.Cut = editable && selection && !Password();
    entries.Copy = selection && !Password();
    entries.Paste = editable && EditContextMenu::ClipboardHasText();
    entries.Delete = editable && selection;
    // On only when it would change something: with a text of 5 characters it is on for 3 selected
    // and off for 5, and it is off for an empty field.
    entries.SelectAll = selectionLength() != text().size() && !text().isEmpty();
    entries.StartSpeaking = !text().isEmpty();
    EditContextMenu::Build(base, entries);
}

// Checks read-only and password state again instead of relying on the menu's entries, as it can be
// called with an action directly. An action it does not know does nothing.
void TextFieldUndo::HandleMenuAction(const QString& action)
{
    using namespace EditContextMenu;
    QClipboard* clipboard = QApplication::clipboard();
    if (action == kUndo) {
        UndoAction();
    } else if (action == kCut) {
        if (!isReadOnly() && !Password()) {
            clipboard->setText(selectedText());
            // Inserting an empty string removes the selection, and the removal arrives as an
            // ordinary change that Undo can take back.
            insert(QString());
        }
    } else if (action == kCopy) {
        if (!Password()) {
            clipboard->setText(selectedText());
        }
    } else if (action == kPaste) {
        if (!isReadOnly()) {
            insert(clipboard->text());
        }
    } else if (action == kDelete) {
        if (!isReadOnly()) {
            insert(QString());
        }
    } else if (action == kSelectAll) {
        selectAll();
    } else if (action == kStartSpeaking) {
        TextControlSupport::StartSpeaking(selectedText(), text());
    } else if (action == kStopSpeaking) {
        TextControlSupport::StopSpeaking();
    }
}

QMenu* TextFieldUndo::CreateDesktopContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The desktop's Undo and Redo work on the line edit's internal stack,
    // which knows nothing of this field's history: Undo goes to the history,
    // and Redo, which the history has not, goes away. The items carry no
    // names; they are known by the line edit's own captions.
    const QString undoCaption = QLineEdit::tr("&Undo");
    const QString redoCaption = QLineEdit::tr("&Redo");
    // A copy of the menu's list, so removing Redo inside the loop does not disturb the iteration.
    const QList<QAction*> items = menu->actions();
    for (QAction* item : items) {
        // Qt puts the shortcut after a tab, so a caption like "&Undo", tab, "Ctrl+Z" is cut to
        // "&Undo" before it is compared.
        const QString caption = item->text().section(QLatin1Char('\t'), 0, 0);
        if (caption == undoCaption) {
            // Cuts the item's link to the line edit's own undo; otherwise one click would run both
            // undos.
            item->disconnect(this);
            item->setEnabled(CanUndo());
            connect(item, &QAction::triggered, this, &TextFieldUndo::UndoAction);
        } else if (caption == redoCaption) {
            menu->removeAction(item);
            // removeAction only takes the item off the menu, so it is deleted separately.
            delete item;
        }
    }
    return menu;
}

void TextFieldUndo::contextMenuEvent(QContextMenuEvent* event)
{
    if (!kOwnContextMenu) {
        QMenu* menu = CreateDesktopContextMenu();
        // popup returns at once while the menu is still open, so the menu has to free itself when
        // it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return;
    }
    QMenu menu;
    CreatePopup(&menu);
    if (QAction* chosen = MenuPopup::PopUp(&menu, event->globalPos())) {
        HandleMenuAction(EditContextMenu::ActionOf(chosen));
    }
}

void TextFieldUndo::Event_MenuBarSelected()
{
    const QString whole = text();
    // Undo needs the same two conditions as CanUndo(), and its item must also be found in the menu
    // bar. The method only enables items; it never disables one.
    if (!isReadOnly() && MenuBarLookup::Item(QStringLiteral("EditUndo")) && mHistory.CanUndo()) {
        MenuBarLookup::Enable(QStringLiteral("EditUndo"));
    }
    if (!whole.isEmpty() && selectionLength() != whole.size()) {
        MenuBarLookup::Enable(QStringLiteral("EditSelectAll"));
    }
    if (!whole.isEmpty()) {
        MenuBarLookup::Enable(QStringLiteral("SpeechStartSpeaking"));
    }
    MenuBarLookup::Enable(QStringLiteral("SpeechStopSpeaking"));
    // Sent last, so the owner can still adjust the items after the field has set them.
    emit MenuBarSelected();
}

bool TextFieldUndo::HandleMenuCommand(MenuCommand command)
{
    // True means the command was the field's to handle, even if nothing changed, as with Undo on a
    // history of one state. For other commands false tells the caller that the field did nothing.
    switch (command) {
    case MenuCommand::EditUndo:
        UndoAction();
        return true;
    case MenuCommand::EditSelectAll:
        selectAll();
        return true;
    case MenuCommand::SpeechStartSpeaking:
        TextControlSupport::StartSpeaking(selectedText(), text());
        return true;
    case MenuCommand::SpeechStopSpeaking:
        TextControlSupport::StopSpeaking();
        return true;
    default:
        return false;
    }
}

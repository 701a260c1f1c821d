// The area's edit menu, its Edit-menu commands and its selection styles.
#include "controls/text/TextAreaUndo.h"

#include "controls/MenuBarLookup.h"
#include "controls/text/EditContextMenu.h"
#include "controls/text/TextControlSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTextBlock>

// Works out from the state at this moment which items apply and leaves the building to
// EditContextMenu. Items that change the text need an editable area; Copy, Select All and speaking
// do not.
void TextAreaUndo::CreatePopup(QMenu* base)
{
    const bool editable = Editable();
    const bool selection = SelectionLength() > 0;
    const QString whole = toPlainText();
    EditContextMenu::Entries entries;
    entries.IncludeUndo = !DisableUndo;
    // The document names no undo step, so the item keeps its plain caption.
    entries.Undo = editable && (mMultiLine ? document()->isUndoAvailable() : mHistory.CanUndo());
    entries.Cut = editable && selection;
    entries.Copy = selection;
    entries.Paste = editable && EditContextMenu::ClipboardHasText();
    entries.Delete = editable && selection;
    // Nothing is left to select once the selection is as long as the text: for "abcd" the entry is
    // true with 0 or 2 characters selected and false with 4.
    entries.SelectAll = SelectionLength() != whole.size() && !whole.isEmpty();
    entries.StartSpeaking = !whole.isEmpty();
    EditContextMenu::Build(base, entries);
}

// Carries out a chosen item by its action name; a name that matches none does nothing. A
// multi-line area uses the editor's own clipboard calls, which can carry rich text, while a
// single-line area exchanges plain text through the selection.
void TextAreaUndo::HandleMenuAction(const QString& action)
{
    using namespace EditContextMenu;
    QClipboard* clipboard = QApplication::clipboard();
    if (action == kUndo) {
        UndoAction();
    } else if (action == kCut) {
        if (mMultiLine) {
            // cut() refuses by itself in a read-only area. The single-line branch edits through a
            // text cursor, which ignores the read-only setting, so it has to ask Editable() first.
            cut();
        } else if (Editable()) {
            clipboard->setText(SelectedText());
            // Inserting an empty string removes the selected text.
            SetSelectedText(QString());
        }
    } else if (action == kCopy) {
        if (mMultiLine) {
            copy();
        } else {
            clipboard->setText(SelectedText());
        }
    } else if (action == kPaste) {
        if (mMultiLine) {
            paste();
        } else if (Editable()) {
            // A line end that leaves the text ending in a break is stripped by Event_TextChanged,
            // which then also emits Action.
            SetSelectedText(clipboard->text());
        }
    } else if (action == kDelete) {
        DeleteSelection();
    } else if (action == kSelectAll) {
        selectAll();
    } else if (action == kStartSpeaking) {
        TextControlSupport::StartSpeaking(SelectedText(), toPlainText());
    } else if (action == kStopSpeaking) {
        TextControlSupport::StopSpeaking();
    }
}

void TextAreaUndo::DeleteSelection()
{
    // The menu bar offers Cut and Delete whatever the focused control is, so
    // a read-only area refuses them here, as the document's own cut does.
    if (!Editable()) {
        return;
    }
    if (mMultiLine) {
        // textCursor() returns a copy, but the removal works on the document itself, so nothing
        // has to be set back.
        textCursor().removeSelectedText();
    } else {
        SetSelectedText(QString());
    }
}

// Turns on the menu items that fit the area's present state, then tells the owner. It enables
// items and disables none, so an item that is to be off must be off before this runs.
void TextAreaUndo::Event_MenuBarSelected()
{
    if (Editable() && MenuBarLookup::Item(QStringLiteral("EditUndo"))) {
        if (mMultiLine) {
            if (document()->isUndoAvailable()) {
                MenuBarLookup::Enable(QStringLiteral("EditUndo"));
            }
            MenuBarLookup::Enable(QStringLiteral("EditFind"));
            MenuBarLookup::Enable(QStringLiteral("FindNext"));
            MenuBarLookup::Enable(QStringLiteral("FindPrevious"));
        } else if (mHistory.CanUndo()) {
            MenuBarLookup::Enable(QStringLiteral("EditUndo"));
        }
    }
    const QString whole = toPlainText();
    if (!whole.isEmpty() && SelectionLength() != whole.size()) {
        MenuBarLookup::Enable(QStringLiteral("EditSelectAll"));
    }
    if (!whole.isEmpty()) {
        MenuBarLookup::Enable(QStringLiteral("SpeechStartSpeaking"));
    }
    MenuBarLookup::Enable(QStringLiteral("SpeechStopSpeaking"));
    emit MenuBarSelected();
}

// Answers a command from the menu bar. True means the area has dealt with it, even if nothing
// changed, as with Undo in a read-only area; false tells the caller that the command is not
// handled here.
bool TextAreaUndo::HandleMenuCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::EditUndo:
        UndoAction();
        return true;
    case MenuCommand::EditCut:
        if (mMultiLine) {
            cut();
        } else if (Editable()) {
            QApplication::clipboard()->setText(SelectedText());
            SetSelectedText(QString());
        }
        return true;
    case MenuCommand::EditPaste:
        // The editor's own paste does nothing in a read-only area, so Editable() is not asked
        // here.
        Paste();
        return true;
    case MenuCommand::EditClear:
        DeleteSelection();
        return true;
    case MenuCommand::EditSelectAll:
        selectAll();
        return true;
    case MenuCommand::EditFind:
        FindPanelAction(1);
        return true;
    case MenuCommand::FindNext:
        FindPanelAction(2);
        return true;
    case MenuCommand::FindPrevious:
        FindPanelAction(3);
        return true;
    case MenuCommand::SpeechStartSpeaking:
        TextControlSupport::StartSpeaking(SelectedText(), toPlainText());
        return true;
    case MenuCommand::SpeechStopSpeaking:
        TextControlSupport::StopSpeaking();
        return true;
    default:
        return false;
    }
}

// ---- Selection styles ------------------------------------------------------------------

bool TextAreaUndo::SelBold() const
{
    // Without a selection the answer is false, even inside bold text. The format is read at the
    // cursor's position and not over the whole selection, so a mixed selection answers for one
    // character. Weights above Bold count too.
    return SelectionLength() > 0 && textCursor().charFormat().fontWeight() >= QFont::Bold;
}

void TextAreaUndo::SetSelBold(bool on)
{
    if (SelectionLength() == 0) {
        return;
    }
    // The format holds just the weight, so merging it leaves the colour, size and other styles of
    // the selected text as they are. Off sets Normal explicitly, since a merge cannot take a
    // property away.
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    textCursor().mergeCharFormat(format);
}

bool TextAreaUndo::SelItalic() const
{
    // Read at the cursor's position, as in SelBold.
    return SelectionLength() > 0 && textCursor().charFormat().fontItalic();
}

void TextAreaUndo::SetSelItalic(bool on)
{
    if (SelectionLength() == 0) {
        return;
    }
    QTextCharFormat format;
    format.setFontItalic(on);
    textCursor().mergeCharFormat(format);
}

bool TextAreaUndo::SelUnderline() const
{
    return SelectionLength() > 0 && textCursor().charFormat().fontUnderline();
}

void TextAreaUndo::SetSelUnderline(bool on)
{
    if (SelectionLength() == 0) {
        return;
    }
    QTextCharFormat format;
    format.setFontUnderline(on);
    textCursor().mergeCharFormat(format);
}

// Gives the TextAlignment numbers, not the history codes: left is 1 here and 0 in
// ParaghraphAlignments. No selection gives left, a paragraph without its own alignment gives
// default, and justified text counts as left.
int TextAreaUndo::SelAlignment() const
{
    if (SelectionLength() == 0) {
        return kAlignLeft;
    }
    const QTextBlockFormat format = textCursor().blockFormat();
    if (!format.hasProperty(QTextFormat::BlockAlignment)) {
        return kAlignDefault;
    }
    // Left and right may come marked absolute (not mirrored); they count all the same.
    switch (format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignHCenter:
        return kAlignCenter;
    case Qt::AlignRight:
        return kAlignRight;
    default:
        return kAlignLeft;
    }
}

// Works on the paragraphs the selection touches and does nothing without a selection. A value
// other than left, centre or right, kAlignDefault included, removes the explicit alignment; that
// needs a loop of its own because merging a format cannot remove a property.
void TextAreaUndo::SetSelAlignment(int alignment)
{
    if (SelectionLength() == 0) {
        return;
    }
    QTextBlockFormat format;
    switch (alignment) {
    case kAlignCenter:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case kAlignRight:
        format.setAlignment(Qt::AlignRight);
        break;
    case kAlignLeft:
        format.setAlignment(Qt::AlignLeft);
        break;
    default: {
        // Each paragraph drops its own alignment and keeps the rest of its format.
        const QTextCursor selection = textCursor();
        // The edit block belongs to the document, so the changes made by the loop's temporary
        // cursors join it and one undo takes them all back.
        QTextCursor edit(document());
        edit.beginEditBlock();
        // The end test is inclusive, so a selection that stops at the start of a paragraph still
        // includes it: with paragraphs "ab" and "cd" the second starts at 3, and a selection from
        // 0 to 3 changes both.
        for (QTextBlock block = document()->findBlock(selection.selectionStart());
             block.isValid() && block.position() <= selection.selectionEnd(); block = block.next()) {
            QTextBlockFormat own = block.blockFormat();
            own.clearProperty(QTextFormat::BlockAlignment);
            QTextCursor(block).setBlockFormat(own);
        }
        edit.endEditBlock();
        return;
    }
    }
    textCursor().mergeBlockFormat(format);
}

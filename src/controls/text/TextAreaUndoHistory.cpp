// The area's undo, its own history, the replace calls and paragraph alignments.
#include "controls/text/TextAreaUndo.h"

#include "controls/text/TextControlSupport.h"
#include "foundation/TextValues.h"

#include <QTextBlock>

namespace {

// Turns a paragraph's format into the code kept in the history. A paragraph without an alignment
// of its own gives -1, which differs from one explicitly set to left (0); justified text ends in
// the default branch as -2.
qint64 CodeOf(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment)) {
        return -1;
    }
    // Left and right may come marked absolute (not mirrored); they count all the same.
    switch (format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignLeft:
        return 0;
    case Qt::AlignHCenter:
        return 1;
    case Qt::AlignRight:
        return 2;
    default:
        return -2;
    }
}

} // namespace

// Makes the present content the starting state of the own history. Text, styled form and
// alignments are taken together, so that UndoAction can restore them as one; three paragraphs set
// left, centred and unset give the codes 0, 1 and -1. An area that does not accept rich text
// stores an empty styled form and no codes.
void TextAreaUndo::ResetHistory()
{
    // An editable multi-line area's undo is its document's.
    if (mMultiLine || DisableUndo) {
        return;
    }
    // Styled data as HTML: the desktop's rich-text exchange format.
    mHistory.Reset(TextUndoHistory::State{toPlainText(), acceptRichText() ? toHtml() : QString(),
                                          TextValues::JoinIntegerArray(ParaghraphAlignments(), QStringLiteral(","))});
    mHistory.SetLastText(toPlainText());
}

bool TextAreaUndo::CanUndo() const
{
    if (isReadOnly() || DisableUndo) {
        return false;
    }
    return mMultiLine ? document()->isUndoAvailable() : mHistory.CanUndo();
}

void TextAreaUndo::UndoAction()
{
    if (isReadOnly() || DisableUndo) {
        return;
    }
    if (mMultiLine) {
        undo();
        return;
    }
    // The own history holds one state after a reset; were there two, the
    // earlier state comes back whole: its text, styles and alignments.
    mHistory.Undo([this](const TextUndoHistory::State& earlier) {
        // An empty styled form marks a state taken without rich text, so the plain text is used;
        // otherwise the HTML brings text and styles back in one go.
        if (earlier.Styled.isEmpty()) {
            SetText(earlier.Text);
        } else {
            setHtml(earlier.Styled);
            FixScrollbars();
        }
        // The alignments go last, because loading the content rebuilds the paragraphs they are
        // applied to.
        SetParaghraphAlignments(TextValues::SplitIntegerArray(earlier.Alignments, QStringLiteral(",")));
    });
}

void TextAreaUndo::StyleReplace(const QString& find, const QString& replacement)
{
    if (isReadOnly() || find.isEmpty()) {
        return;
    }
    // The search starts at 0, so the first match in the text is replaced wherever the cursor
    // stands.
    ReplaceNext(find, replacement, 0);
}

void TextAreaUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    // An empty find text would match everywhere, for ever.
    if (isReadOnly() || find.isEmpty()) {
        return;
    }
    // The text is read through a callback because each replacement changes it. ReplaceNext
    // searches again from the position it is handed and so finds the same match.
    TextControlSupport::ReplaceAll([this] { return toPlainText(); }, find, replacement,
                                   [this, &find, &replacement](qsizetype at, qsizetype) {
                                       ReplaceNext(find, replacement, at);
                                   });
}

qsizetype TextAreaUndo::ReplaceNext(const QString& find, const QString& replacement, qsizetype from)
{
    const qsizetype at = TextControlSupport::FindFrom(toPlainText(), find, from);
    if (at < 0) {
        return -1;
    }
    // Selecting the match lets SetSelectedText replace just that part: in "one two", finding "two"
    // gives at = 4 and a selection from 4 to 7. The user's own selection is lost, and the cursor
    // ends behind the replacement.
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + find.size()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    SetSelectedText(replacement);
    return at;
}

QList<qint64> TextAreaUndo::ParaghraphAlignments() const
{
    QList<qint64> codes;
    if (!acceptRichText()) {
        return codes;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        codes.append(CodeOf(block.blockFormat()));
    }
    return codes;
}

void TextAreaUndo::SetParaghraphAlignments(const QList<qint64>& codes)
{
    if (!acceptRichText()) {
        return;
    }
    // Codes and paragraphs are paired by order. Surplus codes are ignored, and paragraphs beyond
    // the last code keep their alignment.
    qsizetype i = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && i < codes.size(); block = block.next(), ++i) {
        // setBlockFormat replaces the whole format, so the change is made on a copy of the
        // paragraph's own; its indents and margins would be lost otherwise.
        QTextBlockFormat format = block.blockFormat();
        switch (codes.at(i)) {
        case 0:
            format.setAlignment(Qt::AlignLeft);
            break;
        case 1:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case 2:
            format.setAlignment(Qt::AlignRight);
            break;
        case -1:
        case -2:
            format.clearProperty(QTextFormat::BlockAlignment);
            break;
        default:
            // An unknown code leaves the paragraph alone; the loop still steps both block and
            // index, so the pairing holds.
            continue;
        }
        QTextCursor cursor(block);
        cursor.setBlockFormat(format);
    }
}

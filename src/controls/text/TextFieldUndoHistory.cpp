// The field's own undo history, its change handling and its replace calls.
#include "controls/text/TextFieldUndo.h"

#include "controls/text/NumberFieldRules.h"
#include "controls/text/TextControlSupport.h"

void TextFieldUndo::Event_TextChanged()
{
    // The tidied text assigned below is part of the change being handled.
    if (mTidying) {
        return;
    }
    const QString arrived = text();
    // Must precede SetLastText, because Offer compares the new text with the last one. Its result
    // is not used: a change of letter case alone still raises TextChanged.
    mHistory.Offer(arrived);
    const QString tidied = TextControlSupport::WithoutTrailingLineEnd(arrived);
    if (tidied != arrived) {
        mTidying = true;
        // setText raises textChanged again at once; mTidying makes that inner call return, so the
        // owner gets one TextChanged for the whole change.
        setText(tidied);
        setCursorPosition(static_cast<int>(tidied.size()));
        mTidying = false;
    }
    mHistory.SetLastText(text());
    emit TextChanged();
}

void TextFieldUndo::ResetHistory()
{
    mHistory.Reset(text());
    // Reset leaves the last text alone, so it is set here too; otherwise the next change would be
    // compared with an outdated text.
    mHistory.SetLastText(text());
}

bool TextFieldUndo::CanUndo() const
{
    return !isReadOnly() && mHistory.CanUndo();
}

void TextFieldUndo::UndoAction()
{
    if (isReadOnly()) {
        return;
    }
    // setText calls Event_TextChanged before it returns, while the history is still marked as
    // undoing, so the restored text is not recorded anew. The cursor uses text().size() because
    // tidying may have shortened the text.
    mHistory.Undo([this](const TextUndoHistory::State& earlier) {
        setText(earlier.Text);
        setCursorPosition(static_cast<int>(text().size()));
    });
}

void TextFieldUndo::StyleReplace(const QString& find, const QString& replacement)
{
    if (isReadOnly() || find.isEmpty()) {
        return;
    }
    const qsizetype at = TextControlSupport::FindFrom(text(), find, 0);
    if (at < 0) {
        return;
    }
    // Replaces the first match only. Selecting it and inserting over it makes one change, hence
    // one step for Undo.
    setSelection(static_cast<int>(at), static_cast<int>(find.size()));
    insert(replacement);
}

void TextFieldUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    // An empty find text would match everywhere, for ever.
    if (isReadOnly() || find.isEmpty()) {
        return;
    }
    // The text is passed as a function because every replacement alters it. Each call of the
    // second function is a change of its own, so a long run can push older states out of the
    // limited history.
    TextControlSupport::ReplaceAll([this] { return text(); }, find, replacement,
                                   [this, &replacement](qsizetype at, qsizetype length) {
                                       setSelection(static_cast<int>(at), static_cast<int>(length));
                                       insert(replacement);
                                   });
}

void TextFieldUndo::ValidateField()
{
    NumberFieldRules::Modes modes;
    modes.NumberField = NumberField;
    modes.CurrencyField = CurrencyField;
    modes.AllowDecimal = NumberFieldAllowDecimal;
    // AllowEmpty matters only here; keyPressEvent does not pass it on.
    modes.AllowEmpty = NumberFieldAllowEmpty;
    modes.AllowFirstPlus = NumberFieldAllowFirstPlus;
    modes.AllowNegative = NumberFieldAllowNegative;
    if (const std::optional<QString> rewritten = NumberFieldRules::Validate(modes, text())) {
        // Goes through Event_TextChanged like any other change, so the rewrite can be undone.
        // Without a rewritten value the text is left alone.
        setText(*rewritten);
    }
}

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
    mHistory.Offer(arrived);
    const QString tidied = TextControlSupport::WithoutTrailingLineEnd(arrived);
    if (tidied != arrived) {
        mTidying = true;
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
    mHistory.Undo([this](const QString& earlier) {
        setText(earlier);
        setCursorPosition(static_cast<int>(text().size()));
    });
}

void TextFieldUndo::ValidateField()
{
    NumberFieldRules::Modes modes;
    modes.NumberField = NumberField;
    modes.CurrencyField = CurrencyField;
    modes.AllowDecimal = NumberFieldAllowDecimal;
    modes.AllowEmpty = NumberFieldAllowEmpty;
    modes.AllowFirstPlus = NumberFieldAllowFirstPlus;
    modes.AllowNegative = NumberFieldAllowNegative;
    if (const std::optional<QString> rewritten = NumberFieldRules::Validate(modes, text())) {
        setText(*rewritten);
    }
}

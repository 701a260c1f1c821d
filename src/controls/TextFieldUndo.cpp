#include "controls/TextFieldUndo.h"

TextFieldUndo::TextFieldUndo(QWidget* parent)
    : QLineEdit(parent)
{
}

void TextFieldUndo::ResetHistory()
{
    // Setting the text again clears the field's undo and redo history.
    const int cursor = cursorPosition();
    setText(text());
    setCursorPosition(cursor);
}

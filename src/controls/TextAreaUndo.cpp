/*
 * Clears the document's undo and redo stacks, leaving the text itself alone.
 */
#include "controls/TextAreaUndo.h"

#include <QTextDocument>

TextAreaUndo::TextAreaUndo(QWidget* parent)
    : QTextEdit(parent)
{
}

void TextAreaUndo::ResetHistory()
{
    document()->clearUndoRedoStacks();
}

// The area's undo and its own history.
#include "controls/text/TextAreaUndo.h"

void TextAreaUndo::ResetHistory()
{
    // An editable multi-line area's undo is its document's.
    if (mMultiLine || DisableUndo) {
        return;
    }
    mHistory.Reset(toPlainText());
    mHistory.SetLastText(toPlainText());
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
    // earlier text comes back.
    mHistory.Undo([this](const QString& earlier) { SetText(earlier); });
}

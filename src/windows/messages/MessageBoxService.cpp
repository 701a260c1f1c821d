/*
 * Forwards the core's message calls to the shared message windows, so callers depend on the
 * interface alone.
 */
#include "windows/messages/MessageBoxService.h"

#include "windows/messages/MsgBox.h"

void MessageBoxService::Show(const QString& text)
{
    MessageBoxes::MsgBox(text, false, true, false, nullptr);
}

bool MessageBoxService::Ask(const Question& question)
{
    // Any result other than 1 makes Ask return false.
    return MessageBoxes::MsgDialogCancelDefault(1, question.Message, question.Explanation, question.Action,
                                                question.Cancel, false, QString())
           == 1;
}

#pragma once

#include <QString>

class WindowBase;
class MessagePane;

namespace MessageBoxes {

// Shows a one-button message in one of the program's message windows. The
// first paragraph (up to the first blank line) is the bold header, the rest
// the description. With modal set the call returns once the user has pressed
// "OK"; a sheet needs both windowModal and a parent.
void MsgBox(const QString& text, bool quotesToDouble = false, bool modal = true, bool windowModal = false,
            WindowBase* parent = nullptr);

// Fills the pane from the text and sizes its controls and its window to fit,
// within the usable height of the window's display.
void MsgBox_Setup(MessagePane* box, const QString& text, bool quotesToDouble);

// Asks a question with up to three buttons and waits for the answer: 1 for
// the action button, -1 for the alternate button, 0 for anything else.
int MsgDialog(int iconType, const QString& message, const QString& explanation, bool actionVisible,
              const QString& actionCaption, bool cancelVisible, const QString& cancelCaption, bool alternateVisible,
              const QString& alternateCaption);

// The same question for an action that cannot be undone: Cancel is the
// default button, so Return (or a keypress meant for another window) keeps
// things as they are. Escape presses Cancel too.
int MsgDialogCancelDefault(int iconType, const QString& message, const QString& explanation,
                           const QString& actionCaption, const QString& cancelCaption, bool alternateVisible,
                           const QString& alternateCaption);

} // namespace MessageBoxes

#include "windows/WindowBase.h"

#include "windows/messages/MsgBox.h"

bool WindowBase::AgreesToLoseText()
{
    // Return and Escape both keep the text: only a deliberate click lets it go.
    return MessageBoxes::MsgDialogCancelDefault(
               1, QStringLiteral("Close this window and discard what you typed?"),
               QStringLiteral("The text you typed has not been sent, and closing the window loses it."),
               QStringLiteral("Discard"), QStringLiteral("Keep Typing"), false, QString())
           == 1;
}

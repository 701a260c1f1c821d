/*
 * Builds the message window as a document window with a close button, repainted on activation.
 */
#include "windows/messages/MessageWindow.h"

MessageWindow::MessageWindow()
    : MessageWindowBase(kDocument, true)
{
}

void MessageWindow::Activated()
{
    update();
}

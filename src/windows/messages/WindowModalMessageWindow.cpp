/*
 * Builds the message window that MsgBox shows over a parent, without a close button.
 */
#include "windows/messages/WindowModalMessageWindow.h"

WindowModalMessageWindow::WindowModalMessageWindow()
    : MessageWindowBase(kWindowModal, false)
{
}

/*
 * Builds its base as a document window with a close button and repaints on activation.
 */
#include "windows/messages/wndMsgBox.h"

wndMsgBox::wndMsgBox()
    : wndMsgBoxBase(kDocument, true)
{
}

void wndMsgBox::Activated()
{
    update();
}

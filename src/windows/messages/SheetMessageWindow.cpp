/*
 * Builds the message window with the sheet type and no close button.
 */
#include "windows/messages/SheetMessageWindow.h"

SheetMessageWindow::SheetMessageWindow()
    : MessageWindowBase(kSheet, false)
{
}

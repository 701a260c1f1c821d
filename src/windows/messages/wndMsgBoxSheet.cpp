/*
 * Passes the sheet type and no close button to its base.
 */
#include "windows/messages/wndMsgBoxSheet.h"

wndMsgBoxSheet::wndMsgBoxSheet()
    : wndMsgBoxBase(kSheet, false)
{
}

/*
 * Passes the movable-modal type and no close button to its base.
 */
#include "windows/messages/wndMsgBoxModal.h"

wndMsgBoxModal::wndMsgBoxModal()
    : wndMsgBoxBase(kMovableModal, false)
{
}

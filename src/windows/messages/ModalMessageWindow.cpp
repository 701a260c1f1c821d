/*
 * Builds the message window with the movable-modal type and no close button.
 */
#include "windows/messages/ModalMessageWindow.h"

ModalMessageWindow::ModalMessageWindow()
    : MessageWindowBase(kMovableModal, false)
{
}

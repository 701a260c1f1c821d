#pragma once

#include "windows/messages/MessageWindowBase.h"

// The movable modal message window: application-modal, with a title bar the
// user can drag and no close button. The window every caller sees.
class ModalMessageWindow final : public MessageWindowBase {
    Q_OBJECT
public:
    ModalMessageWindow();
};

#pragma once

#include "windows/messages/wndMsgBoxBase.h"

// The movable modal message window: application-modal, with a title bar the
// user can drag and no close button. The window every caller sees.
class wndMsgBoxModal final : public wndMsgBoxBase {
    Q_OBJECT
public:
    wndMsgBoxModal();
};

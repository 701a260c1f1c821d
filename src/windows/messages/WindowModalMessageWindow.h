#pragma once

#include "windows/messages/MessageWindowBase.h"

// The sheet message window, bound to a parent window and modal to it alone.
class WindowModalMessageWindow final : public MessageWindowBase {
    Q_OBJECT
public:
    WindowModalMessageWindow();
};

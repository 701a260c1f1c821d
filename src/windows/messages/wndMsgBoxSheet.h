#pragma once

#include "windows/messages/wndMsgBoxBase.h"

// The sheet message window, bound to a parent window and modal to it alone.
class wndMsgBoxSheet final : public wndMsgBoxBase {
    Q_OBJECT
public:
    wndMsgBoxSheet();
};

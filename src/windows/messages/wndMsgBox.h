#pragma once

#include "windows/messages/wndMsgBoxBase.h"

// The plain message window: an ordinary window with a close button that
// blocks nothing.
class wndMsgBox final : public wndMsgBoxBase {
    Q_OBJECT
public:
    wndMsgBox();

protected:
    void Activated() override;
};

#pragma once

#include "windows/messages/MessageWindowBase.h"

// The plain message window: an ordinary window with a close button that
// blocks nothing.
class MessageWindow final : public MessageWindowBase {
    Q_OBJECT
public:
    MessageWindow();

protected:
    void Activated() override;
};

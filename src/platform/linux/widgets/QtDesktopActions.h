#pragma once

#include "platform/DesktopActions.h"

namespace Platform::Linux {

// Raises the program's windows and asks for the focus through Qt, which on
// X11 sends the window manager an activation request; opens pages through
// the desktop's URL handler.
class QtDesktopActions final : public DesktopActions {
public:
    void ActivateProgram(const QList<QWidget*>& windowsFrontToBack) override;
    bool OpenWebPage(const QUrl& address) override;
    void Beep() override;
};

} // namespace Platform::Linux

#pragma once

#include <functional>

class QWidget;

namespace MessageShownHook {

// Receives each message window and question dialog once it is on screen;
// only tests install one.
using Hook = std::function<void(QWidget*)>;
Hook& Installed();

// Hands the window to the installed hook on the next turn of the event loop,
// that is once it is on screen and, when it is modal, waiting for the user.
// Does nothing when no hook is set.
void Announce(QWidget* window);

} // namespace MessageShownHook

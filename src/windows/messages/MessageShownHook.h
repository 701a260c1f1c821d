#pragma once

class QWidget;

namespace MessageShownHook {

// Hands the window to the test hook (MessageBoxTesting::SetShownHook) on the
// next turn of the event loop, that is once it is on screen and, when it is
// modal, waiting for the user. Does nothing when no hook is set.
void Announce(QWidget* window);

} // namespace MessageShownHook

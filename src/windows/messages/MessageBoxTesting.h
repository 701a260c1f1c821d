#pragma once

#include <functional>

class QWidget;

namespace MessageBoxTesting {

// Receives each message window and question dialog once it is on screen,
// while a modal one waits, so a test can read and answer it. Empty in the
// program; pass an empty function to remove.
using ShownHook = std::function<void(QWidget*)>;
void SetShownHook(ShownHook hook);

} // namespace MessageBoxTesting

/*
 * Puts the test's hook into the shared slot, replacing the one before.
 */
#include "windows/messages/MessageBoxTesting.h"

#include "windows/messages/MessageShownHook.h"

namespace MessageBoxTesting {

void SetShownHook(ShownHook hook)
{
    MessageShownHook::Installed() = std::move(hook);
}

} // namespace MessageBoxTesting

/*
 * Gives tests a way to reset the shared shortcut state, replace the recording clock and look for a
 * live registration.
 */
#include "shortcut/MenuShortcutControllerTesting.h"

#include "foundation/DeferredCalls.h"
#include "shortcut/MenuShortcutControllerState.h"

namespace MenuShortcutControllerTesting {

void Reset()
{
    using namespace MenuShortcutController::Detail;
    // Queued steps go first, so none runs against the fresh state.
    DeferredCalls::Cancel(OpenRequestedMenuCall());
    DeferredCalls::Cancel(CaptureWatchCall());
    DeferredCalls::Cancel(CompleteCaptureCall());
    DeferredCalls::Cancel(ReleaseGuardCall());
    DeferredCalls::Cancel(NotifyKeyboardCall());
    S() = State();
    // Has to follow the assignment, to report the new flags.
    TellPopupBlock();
    SetClock(nullptr);
}

void SetClock(std::function<double()> microseconds)
{
    MenuShortcutController::Detail::Clock() = std::move(microseconds);
}

bool HasRegistration()
{
    return MenuShortcutController::Detail::S().HotKey != nullptr;
}

} // namespace MenuShortcutControllerTesting

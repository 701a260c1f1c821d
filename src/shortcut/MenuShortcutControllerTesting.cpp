#include "shortcut/MenuShortcutControllerTesting.h"

#include "shortcut/MenuShortcutControllerState.h"

namespace MenuShortcutControllerTesting {

void Reset()
{
    using namespace MenuShortcutController::Detail;
    OpenRequestedMenuCall().Cancel();
    CaptureWatchCall().Cancel();
    CompleteCaptureCall().Cancel();
    ReleaseGuardCall().Cancel();
    NotifyKeyboardCall().Cancel();
    S() = State();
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

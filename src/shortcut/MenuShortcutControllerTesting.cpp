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
    SetClock(nullptr);
}

void SetClock(std::function<double()> microseconds)
{
    MenuShortcutController::Detail::Clock() = std::move(microseconds);
}

qint64 KeyCode()
{
    return MenuShortcutController::Detail::S().KeyCode;
}

QString Display()
{
    return MenuShortcutController::Detail::S().Display;
}

QString LastError()
{
    return MenuShortcutController::Detail::S().LastError;
}

bool PreserveStoredConfig()
{
    return MenuShortcutController::Detail::S().PreserveStoredConfig;
}

bool AwaitingRelease()
{
    return MenuShortcutController::Detail::S().AwaitingRelease;
}

bool HasRegistration()
{
    return MenuShortcutController::Detail::S().HotKey != nullptr;
}

} // namespace MenuShortcutControllerTesting

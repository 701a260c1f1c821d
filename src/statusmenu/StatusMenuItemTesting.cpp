#include "statusmenu/StatusMenuItemTesting.h"

#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuState.h"

namespace StatusMenuItemTesting {

void Reset()
{
    StatusMenuItem::RemoveMenu();
    StatusMenuState& state = StatusMenuItem::State();
    state.mMessageHook = nullptr;
    state.mForceQuitAnswer = nullptr;
    state.mFailNextBuild = false;
}

void SetMessageHook(std::function<void(const QString&)> hook)
{
    StatusMenuItem::State().mMessageHook = std::move(hook);
}

void SetForceQuitAnswer(std::function<bool(const QString&)> answer)
{
    StatusMenuItem::State().mForceQuitAnswer = std::move(answer);
}

int PendingDispatches()
{
    return StatusMenuItem::State().mPendingDispatches;
}

void FailNextBuild()
{
    StatusMenuItem::State().mFailNextBuild = true;
}

} // namespace StatusMenuItemTesting

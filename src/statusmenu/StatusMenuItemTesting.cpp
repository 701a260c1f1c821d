#include "statusmenu/StatusMenuItemTesting.h"

#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuState.h"
#include "statusmenu/TrayStatusItem.h"

namespace {

void BuildIfStale()
{
    TrayStatusItem* item = StatusMenuItem::State().eStatusItem.data();
    if (StatusMenuItem::State().mStale && item && !item->IsTracking()) {
        StatusMenuItem::BuildCurrentMenu();
    }
}

} // namespace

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

void SetStatusItem(TrayStatusItem* item)
{
    StatusMenuItem::State().eStatusItem = item;
}

QMenu* CurrentMenu()
{
    BuildIfStale();
    return StatusMenuItem::State().mCurrentMenu.data();
}

QList<QAction*> SavedMenuRefs()
{
    BuildIfStale();
    QList<QAction*> items;
    for (const QPointer<QAction>& item : StatusMenuItem::State().mSavedMenuRefs) {
        items.append(item.data());
    }
    return items;
}

bool IsDispatching()
{
    return StatusMenuItem::State().mDispatching;
}

} // namespace StatusMenuItemTesting

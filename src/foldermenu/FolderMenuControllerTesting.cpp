/*
 * Sets the clock, message hook and wait time and reads the module's state, working directly on the
 * object that FolderMenus() returns. Reset is the one operation that also stops workers.
 */
#include "foldermenu/FolderMenuControllerTesting.h"

#include "foldermenu/FolderMenuState.h"

namespace FolderMenuControllerTesting {

void Reset()
{
    // Shutdown has to run first: it still uses the wait time set so far, and it leaves mClosing
    // true, which blocks new scans until the next lines clear it.
    FolderMenuController::Shutdown();
    FolderMenuState& state = FolderMenus();
    state.mClosing = false;
    state.mGeneration = 0;
    state.mTrackingBusy = false;
    state.Clock = nullptr;
    state.MessageHook = nullptr;
    state.ShutdownWaitMs = 2000;
}

void SetClock(std::function<double()> clock)
{
    FolderMenus().Clock = std::move(clock);
}

void SetMessageHook(std::function<void(const QString&)> hook)
{
    FolderMenus().MessageHook = std::move(hook);
}

const QList<FolderMenuController::RequestPtr>& Queue()
{
    // This refers to the live queue, so its contents change as requests come and go.
    return FolderMenus().mQueue;
}

QList<FolderScanThread*> Jobs()
{
    return FolderMenus().mJobs;
}

QStringList CacheKeys()
{
    return FolderMenus().mCacheKeys;
}

FolderMenuController::SnapshotPtr CachedSnapshot(const QString& key)
{
    // An unknown key gives a null pointer.
    return FolderMenus().mCache.value(key);
}

QList<FolderMenu*> WaitingMenus()
{
    QList<FolderMenu*> menus;
    for (const auto& menu : FolderMenus().mWaitingMenus) {
        menus.append(menu.data());
    }
    return menus;
}

bool HasTrackingTimer()
{
    return FolderMenus().mTrackingTimer != nullptr;
}

bool PumpPending()
{
    return FolderMenus().mPumpPending;
}

bool IsClosing()
{
    return FolderMenus().mClosing;
}

void SetShutdownWait(int ms)
{
    FolderMenus().ShutdownWaitMs = ms;
}

} // namespace FolderMenuControllerTesting

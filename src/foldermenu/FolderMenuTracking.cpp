/*
 * Refreshes folder menus that were opened before their listing was ready. A menu that opens with a
 * waiting key joins a shared list, and a 50 ms timer then pumps finished work and looks for that
 * key in the cache. Once the key is there, the menu leaves the list and its rows are rebuilt in
 * place. Closing the last waiting menu, or ending tracking as a whole, also stops the timer.
 */
#include "foldermenu/FolderMenuState.h"

#include "core/DebugLog.h"

namespace FolderMenuController {

void BeginFolderMenu(FolderMenu* menu)
{
    FolderMenuState& state = FolderMenus();
    if (state.mClosing || !menu) {
        return;
    }
    menu->IsOpen = true;
    if (menu->WaitingKey.isEmpty()) {
        return;
    }
    // A menu that begins twice is listed once, so it cannot be rebuilt twice for one result.
    for (const auto& waiting : state.mWaitingMenus) {
        if (waiting == menu) {
            return;
        }
    }
    state.mWaitingMenus.append(menu);
    StartTrackingTimer();
}

void EndFolderMenu(FolderMenu* menu)
{
    if (!menu) {
        return;
    }
    menu->IsOpen = false;
    menu->WaitingKey.clear();
    RemoveWaitingMenu(menu);
    if (FolderMenus().mWaitingMenus.isEmpty()) {
        StopTrackingTimer();
    }
}

void RemoveWaitingMenu(FolderMenu* menu)
{
    auto& waiting = FolderMenus().mWaitingMenus;
    // Walks from the end because a removal shifts the entries behind it, and those have been
    // visited already.
    for (qsizetype i = waiting.size() - 1; i >= 0; --i) {
        // A menu deleted meanwhile waits for nothing either.
        if (waiting.at(i) == menu || waiting.at(i).isNull()) {
            waiting.removeAt(i);
        }
    }
}

void StartTrackingTimer()
{
    FolderMenuState& state = FolderMenus();
    // An existing timer is kept, so this may be called for a second waiting menu without doubling
    // the ticks.
    if (state.mClosing || state.mTrackingTimer || state.mWaitingMenus.isEmpty()) {
        return;
    }
    // A plain timer fires inside the menu's own event loop as well.
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] { TrackingTick(timer); });
    state.mTrackingTimer = timer;
    timer->start();
}

void StopTrackingTimer()
{
    // The state lets go of the timer first, so a late tick no longer matches it in TrackingTick.
    // Deletion is deferred because this can run inside the timer's own timeout, by way of
    // RefreshWaitingMenus.
    QTimer* timer = std::exchange(FolderMenus().mTrackingTimer, nullptr);
    if (timer) {
        timer->stop();
        timer->disconnect();
        timer->deleteLater();
    }
}

void TrackingTick(QTimer* timer)
{
    FolderMenuState& state = FolderMenus();
    // The busy flag turns away a tick that arrives while an earlier one is still at work, as a
    // nested event loop can bring about.
    if (state.mClosing || timer != state.mTrackingTimer || state.mTrackingBusy) {
        return;
    }
    state.mTrackingBusy = true;
    try {
        PumpWork();
        RefreshWaitingMenus();
    } catch (const std::exception& error) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel live folder update: ") + QString::fromUtf8(error.what()));
    }
    state.mTrackingBusy = false;
}

void RefreshWaitingMenus()
{
    FolderMenuState& state = FolderMenus();
    // Loops over a copy, since RemoveWaitingMenu changes the list underneath.
    const QList<QPointer<FolderMenu>> waiting = state.mWaitingMenus;
    for (const QPointer<FolderMenu>& guarded : waiting) {
        FolderMenu* menu = guarded.data();
        if (!menu || !menu->IsOpen || menu->WaitingKey.isEmpty()) {
            RemoveWaitingMenu(menu);
            continue;
        }
        if (!state.mHasCache || !state.mCache.contains(menu->WaitingKey)) {
            continue;
        }
        // Taken off before the rebuild, so a menu that is passed over below is not looked at again
        // on the next tick.
        RemoveWaitingMenu(menu);
        if (!menu->Prepared || !menu->RetainedMenus.isEmpty() || menu->RetainedItems.isEmpty()
            || menu->actions().size() < 2) {
            continue;
        }
        try {
            BuildContents(menu, true);
            // Laid out again for its new rows where it would have opened
            // with them.
            menu->PlaceAgain();
        } catch (const std::exception& error) {
            menu->WaitingKey.clear();
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel live folder contents: ")
                                       + QString::fromUtf8(error.what()));
        }
    }
    if (state.mWaitingMenus.isEmpty()) {
        StopTrackingTimer();
    }
}

void EndTracking()
{
    FolderMenuState& state = FolderMenus();
    for (const auto& menu : state.mWaitingMenus) {
        if (menu) {
            menu->IsOpen = false;
            menu->WaitingKey.clear();
        }
    }
    state.mWaitingMenus.clear();
    StopTrackingTimer();
}

} // namespace FolderMenuController

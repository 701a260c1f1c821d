/*
 * Lets tests reset the module's shared state, force background watching and run a tick without
 * waiting for the timer.
 */
#include "notifications/ResourceNotificationsBVKTesting.h"

#include "notifications/ResourceNotificationsBVK.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"

namespace ResourceNotificationsBVKTesting {

using ResourceNotificationsInternal::State;

void Reset()
{
    ResourceNotificationsState& state = State();
    // Deleted at once, before the assignment below drops the pointer, so no timeout reaches the
    // fresh state.
    delete state.Timer.data();
    if (state.Center && Platform::ServiceSlot<Platform::NotificationCenter>::IsInstalled()) {
        Platform::Notifications().SetDelegate({});
    }
    state = ResourceNotificationsState();
}

void SetMonitorBackgroundProcesses(bool monitor)
{
    // Holds for true and false alike until Reset.
    State().ForcedBackgroundMonitoring = monitor;
}

void Tick()
{
    ResourceNotificationsBVK::Tick(State().Timer);
}

} // namespace ResourceNotificationsBVKTesting

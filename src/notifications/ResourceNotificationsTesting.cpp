/*
 * Lets a test wipe the module's shared state and run its timer tick by hand.
 */
#include "notifications/ResourceNotificationsTesting.h"

#include "notifications/ResourceNotifications.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"

namespace ResourceNotificationsTesting {

using ResourceNotificationsInternal::State;

void Reset()
{
    ResourceNotificationsState& state = State();
    // Must come before the assignment below, which overwrites the pointer; deleting null does
    // nothing.
    delete state.Timer.data();
    if (state.Center && Platform::ServiceSlot<Platform::NotificationCenter>::IsInstalled()) {
        Platform::Notifications().SetDelegate({});
    }
    state = ResourceNotificationsState();
}

void Tick()
{
    ResourceNotifications::Tick(State().Timer);
}

} // namespace ResourceNotificationsTesting

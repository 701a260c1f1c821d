#include "notifications/ResourceNotificationEvents.h"

#include "notifications/ResourceNotifications.h"

namespace ResourceNotifications {

ResourceNotificationEvents& Events()
{
    // Never destroyed: connections to it may outlive the application object.
    static auto* events = new ResourceNotificationEvents();
    return *events;
}

} // namespace ResourceNotifications

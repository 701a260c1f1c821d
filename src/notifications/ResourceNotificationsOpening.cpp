/*
 * Opens the process that a clicked notification was about. EntryFromPayload turns the payload back
 * into an entry, ValidateProcess checks it, and only then is it passed on through the
 * ProcessInfoRequested signal. A malformed payload ends silently, while a process that fails
 * validation or belongs to another user brings up a message.
 */
#include "notifications/ResourceNotifications.h"

#include "core/AppRequests.h"
#include "core/DebugLog.h"
#include "core/Startup.h"
#include "core/UserMessage.h"
#include "notifications/ResourceNotificationEvents.h"
#include "notifications/ResourceNotificationTexts.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"

#include <exception>

namespace ResourceNotifications {

// A click that comes before startup is handled is dropped, so the caller has to hold it until
// then.
void OpenNotificationTarget(const QVariantMap& payload)
{
    const ResourceNotificationsState& state = ResourceNotificationsInternal::State();
    if (state.Closing || !Startup::ApplicationStartupHandled()) {
        return;
    }
    const std::shared_ptr<ProcessEntry> named = EntryFromPayload(payload);
    if (!named) {
        return;
    }
    QString reason;
    const std::shared_ptr<ProcessEntry> current = ProcessCatalog::ValidateProcess(named, reason);
    if (!current || current->UserID != state.UserID || current->EffectiveUserID != state.UserID) {
        AppRequests::ActivateProgram();
        UserMessage::Show(ResourceNotificationTexts::kProcessGone);
        return;
    }
    if (state.Center) {
        // A failure to clear the notification is only logged, so the process information still
        // opens.
        try {
            Platform::Notifications().RemoveDeliveredNotifications(
                {payload.value(QStringLiteral("requestIdentifier")).toString()});
        } catch (const std::exception& error) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel notification cleanup: ")
                                       + QString::fromUtf8(error.what()));
        }
    }
    // Passes on the validated entry, not the one rebuilt from the payload.
    emit Events().ProcessInfoRequested(current);
}

} // namespace ResourceNotifications

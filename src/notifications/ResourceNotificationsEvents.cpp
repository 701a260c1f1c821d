/*
 * Turns notification events, passed in as variant maps, into changes of the shared module state.
 * HandleEvent picks a handler by the event's kind and ignores empty events and other kinds.
 * Authorization and settings answers count only if their tag matches the one stored with the
 * latest request, so late answers fall away. Delivery results are traced through the owned
 * requests to their episode, and a click is kept in the state to be opened later.
 */
#include "foundation/TextValues.h"
#include "notifications/ResourceNotifications.h"

#include "core/DebugLog.h"
#include "notifications/ResourceNotificationTexts.h"
#include "notifications/ResourceNotificationsState.h"
#include "processes/ProcessCatalog.h"

namespace {

namespace Texts = ResourceNotificationTexts;

QString Text(const QVariantMap& event, const QString& key)
{
    return event.value(key).toString();
}

// A missing or non-numeric value becomes -1. For the authorization status that means not read yet,
// so a malformed answer does not pass as permission.
qint64 Integer(const QVariantMap& event, const QString& key)
{
    const QVariant value = event.value(key);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return value.isValid() && ok ? number : -1;
}

void HandleAuthorization(ResourceNotificationsState& state, const QVariantMap& event, const QString& tag)
{
    if (tag.isEmpty() || !TextValues::SameText(tag, state.AuthorizationTag)) {
        return;
    }
    state.PermissionPending = false;
    const QString error = Text(event, QStringLiteral("error"));
    if (!error.isEmpty()) {
        state.LastError = Texts::kPermissionRefused;
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel notification authorization: ") + error);
    }
    // Gives up a settings read that is still under way. RefreshAuthorization returns early while
    // one is pending, and the new tag it sets makes the older answer fail the comparison in
    // HandleSettings.
    state.SettingsPending = false;
    state.SettingsTag.clear();
    ResourceNotifications::RefreshAuthorization(true);
}

void HandleSettings(ResourceNotificationsState& state, const QVariantMap& event, const QString& tag)
{
    if (tag.isEmpty() || !TextValues::SameText(tag, state.SettingsTag)) {
        return;
    }
    state.SettingsPending = false;
    // The old values are needed for the comparison at the end, after either branch has overwritten
    // them.
    const qint64 authorization = state.AuthorizationStatus;
    const qint64 alertSetting = state.AlertSetting;
    const qint64 centerSetting = state.NotificationCenterSetting;
    if (event.value(QStringLiteral("failed")).toBool()) {
        // Unavailable until a later read gets an answer.
        state.AuthorizationStatus = -2;
        state.AlertSetting = -1;
        state.NotificationCenterSetting = -1;
    } else {
        state.AuthorizationStatus = Integer(event, QStringLiteral("authorization"));
        state.AlertSetting = Integer(event, QStringLiteral("alertSetting"));
        state.NotificationCenterSetting = Integer(event, QStringLiteral("centerSetting"));
    }
    // The error is recognised by how its text begins, so rewording a message can change whether it
    // is cleared here. An answer marked failed clears it too, as the status of -2 then tells the
    // state of things.
    if (state.LastError.startsWith(QStringLiteral("Notification settings"))) {
        state.LastError.clear();
    }
    ResourceNotifications::UpdatePresentationAllowance();
    // The settings are read again every quarter minute while alerts are on:
    // only an answer that differs asks for a pass of its own (and a wake-up
    // for its result) rather than waiting for the next tick's.
    if (state.AuthorizationStatus != authorization || state.AlertSetting != alertSetting
        || state.NotificationCenterSetting != centerSetting) {
        ProcessCatalog::NotificationMonitoringChanged();
    }
}

// A failed delivery of a process's latest alert re-arms what it announced.
void HandleDelivery(ResourceNotificationsState& state, const QVariantMap& event)
{
    const QString error = Text(event, QStringLiteral("error"));
    // An empty error means success, and it clears whatever error stood in the status line.
    if (error.isEmpty()) {
        state.LastError.clear();
        return;
    }
    state.LastError = Texts::kDeliveryFailed;
    DebugLogging::LogDebugLine(QStringLiteral("Vantrel resource notification: ") + error);
    const QString identifier = Text(event, QStringLiteral("identifier"));
    if (!state.OwnedRequests || !state.Episodes) {
        return;
    }
    const auto request = state.OwnedRequests->constFind(identifier);
    if (request == state.OwnedRequests->cend()) {
        return;
    }
    const auto episode = state.Episodes->find(request->Key);
    // A late failure of an older request must not undo what a newer alert has announced.
    if (episode == state.Episodes->end() || episode->LastRequest != identifier) {
        return;
    }
    // Only the flags that were new in this request are removed. If it named CPU and memory but
    // just memory was new, memory alone is re-armed. LastAlert stays as it is, so the next attempt
    // still waits for the cooldown.
    qint64 notified = episode->Notified;
    if (ResourceNotifications::HasFlag(request->Flags, ResourceNotifications::kFlagMemory)) {
        notified = ResourceNotifications::RemoveFlag(notified, ResourceNotifications::kFlagMemory);
    }
    if (ResourceNotifications::HasFlag(request->Flags, ResourceNotifications::kFlagCPU)) {
        notified = ResourceNotifications::RemoveFlag(notified, ResourceNotifications::kFlagCPU);
    }
    episode->Notified = notified;
}

// Only stores the click; a second one that comes before the first is taken replaces it. The
// identifier is added to the payload because EntryFromPayload refuses a map without it.
void HandleClick(ResourceNotificationsState& state, const QVariantMap& event)
{
    const QString identifier = Text(event, QStringLiteral("identifier"));
    if (!ResourceNotificationCenter::IsOwnIdentifier(identifier)
        || identifier.size() > ResourceNotificationCenter::kIdentifierLimit) {
        return;
    }
    const QVariant payload = event.value(QStringLiteral("payload"));
    if (payload.metaType().id() != QMetaType::QVariantMap) {
        return;
    }
    QVariantMap click = payload.toMap();
    click.insert(QStringLiteral("requestIdentifier"), identifier);
    state.PendingClick = click;
}

} // namespace

namespace ResourceNotifications {

void HandleEvent(const QVariantMap& event)
{
    if (event.isEmpty()) {
        return;
    }
    ResourceNotificationsState& state = ResourceNotificationsInternal::State();
    const QString kind = Text(event, QStringLiteral("kind"));
    const QString tag = Text(event, QStringLiteral("tag"));
    if (TextValues::SameText(kind, QStringLiteral("authorization"))) {
        HandleAuthorization(state, event, tag);
    } else if (TextValues::SameText(kind, QStringLiteral("settings"))) {
        HandleSettings(state, event, tag);
    } else if (TextValues::SameText(kind, QStringLiteral("delivery"))) {
        HandleDelivery(state, event);
    } else if (TextValues::SameText(kind, QStringLiteral("click"))) {
        HandleClick(state, event);
    }
}

} // namespace ResourceNotifications

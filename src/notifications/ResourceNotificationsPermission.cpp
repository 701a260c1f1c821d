/*
 * Asks the system for leave to show alerts and keeps its answer current. Requests go out through
 * Platform::Notifications with a numbered tag; the answers come back through HandleEvent, which
 * matches the tag and writes the status fields read here. PermissionPending and SettingsPending
 * each hold back a second request of their kind while one is open. The status text, the button
 * title and the button's action follow from the same status, so a change in what its values mean
 * touches all three.
 */
#include "notifications/ResourceNotifications.h"

#include "core/DebugLog.h"
#include "core/Startup.h"
#include "notifications/ResourceNotificationTexts.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"

#include <utility>

namespace {

constexpr double kSettingsSpacingSeconds = 15.0;
constexpr qint64 kAlertOption = 4;

namespace Texts = ResourceNotificationTexts;

} // namespace

namespace ResourceNotifications {

using ResourceNotificationsInternal::State;

bool PermissionRequestPending()
{
    return State().PermissionPending;
}

QString PermissionActionTitle()
{
    const ResourceNotificationsState& state = State();
    if (state.PermissionPending) {
        return Texts::kActionWaiting;
    }
    // Statuses 0 and -1 offer to ask; the others, -2 among them, lead to the system settings.
    // PerformPermissionAction makes the same test and must stay in step, or the button would not
    // do what its title says.
    if (state.AuthorizationStatus == 0 || state.AuthorizationStatus == -1) {
        return Texts::kActionAllow;
    }
    return Texts::kActionSettings;
}

void PerformPermissionAction()
{
    ResourceNotificationsState& state = State();
    state.ActionFailure.clear();
    if (state.PermissionPending) {
        return;
    }
    if (state.AuthorizationStatus == 0 || state.AuthorizationStatus == -1) {
        RequestPermission();
    } else {
        OpenSystemSettings();
    }
}

// Not a plain getter: it can also start a settings read, spaced by RefreshAuthorization. A pending
// request is shown before an error, and an error before the status.
QString PermissionStatusText()
{
    const ResourceNotificationsState& state = State();
    if (state.Closing) {
        return {};
    }
    if (Startup::ApplicationStartupHandled()) {
        RefreshAuthorization(false);
    }
    if (state.PermissionPending) {
        return Texts::kStatusWaiting;
    }
    if (!state.LastError.isEmpty()) {
        return state.LastError;
    }
    switch (state.AuthorizationStatus) {
    case 0:
        return Texts::kStatusNotDetermined;
    case 1:
        return Texts::kStatusDenied;
    case 2:
        return state.AlertSetting == 2 || state.NotificationCenterSetting == 2 ? Texts::kStatusAllowed
                                                                               : Texts::kStatusAlertsDisabled;
    case 3:
        return Texts::kStatusQuiet;
    case -2:
        return Texts::kUnavailable;
    default:
        return Texts::kStatusChecking;
    }
}

bool SystemPermissionAllowsAlerts()
{
    const ResourceNotificationsState& state = State();
    if (state.Closing || !state.Center) {
        return false;
    }
    // Status 3 counts here as well as 2, but either still needs the alert or the notification
    // center setting to be 2.
    if (state.AuthorizationStatus != 2 && state.AuthorizationStatus != 3) {
        return false;
    }
    return state.AlertSetting == 2 || state.NotificationCenterSetting == 2;
}

void RequestPermission()
{
    ResourceNotificationsState& state = State();
    if (!state.Initialized || state.Closing || !state.Center || state.PermissionPending) {
        return;
    }
    if (state.AuthorizationStatus == 1) {
        OpenSystemSettings();
        return;
    }
    if (state.AuthorizationStatus == 2 || state.AuthorizationStatus == 3) {
        RefreshAuthorization(true);
        return;
    }
    state.LastError.clear();
    // The pending mark and the tag are set before the call, so that an answer finds them. If the
    // call fails the mark is taken back, or the button would go on waiting.
    state.PermissionPending = true;
    ResourceNotificationsInternal::KeepTicking();
    ++state.Serial;
    state.AuthorizationTag = QStringLiteral("authorization:") + QString::number(state.Serial);
    QString error;
    if (!Platform::Notifications().RequestAuthorization(kAlertOption, state.AuthorizationTag, error)) {
        state.PermissionPending = false;
        state.LastError = Texts::kPermissionRequestFailed;
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel notification permission: ") + error);
    }
}

// Empties the field as it reads it, so a repeated call returns an empty string until another
// failure is stored.
QString TakePermissionActionFailure()
{
    return std::exchange(State().ActionFailure, QString());
}

void OpenSystemSettings()
{
    if (Platform::Notifications().OpenNotificationSettings()) {
        return;
    }
    ResourceNotificationsState& state = State();
    if (state.AuthorizationStatus == 1) {
        // Refused: the status line's advice stays true.
        state.LastError = Texts::kOpenSettingsFailed;
    } else {
        // Allowed, quiet or no service: the status says so still; the
        // failure is told apart.
        state.ActionFailure = Texts::kSettingsUnopened;
    }
}

void RefreshAuthorization(bool force)
{
    ResourceNotificationsState& state = State();
    if (!state.Center || state.Closing || state.SettingsPending) {
        return;
    }
    const double now = ResourceNotificationsInternal::MonotonicNow();
    // After a read at 100, an unforced call at 110 returns and one at 115 goes ahead. A clock that
    // stands before the last request does not hold the read back. Force skips the spacing but not
    // the pending check above.
    if (!force && now >= state.LastSettingsRequest && now - state.LastSettingsRequest < kSettingsSpacingSeconds) {
        return;
    }
    state.LastSettingsRequest = now;
    state.SettingsPending = true;
    ResourceNotificationsInternal::KeepTicking();
    ++state.Serial;
    state.SettingsTag = QStringLiteral("settings:") + QString::number(state.Serial);
    QString error;
    if (!Platform::Notifications().GetNotificationSettings(state.SettingsTag, error)) {
        state.SettingsPending = false;
        state.LastError = Texts::kSettingsReadFailed;
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel notification settings: ") + error);
    }
}

} // namespace ResourceNotifications

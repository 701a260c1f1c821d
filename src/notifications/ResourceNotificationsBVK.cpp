/*
 * Runs the module by polling: a timer calls Tick, which empties the centre's queue and then sees
 * to time-outs, permission, policy and a waiting click. Changed settings go through
 * PreferencesChanged, which acts only between Initialize and Shutdown. All of it shares gState on
 * the main thread; State() hands it out, so test code can force a value in it or replace it.
 */
#include "notifications/ResourceNotificationsBVK.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/PreferenceKeys.h"
#include "core/Startup.h"
#include "notifications/ResourceNotificationTexts.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessTable.h"
#include "processes/ProcessCatalog.h"

#include <exception>

namespace {

// No wake-up is set on the centre here, so an answer waits in the queue until the next tick,
// normally up to a quarter of a second.
constexpr int kTickMs = 250;
constexpr double kPolicyCheckSeconds = 2.0;
constexpr double kSettingsTimeoutSeconds = 15.0;

const QString& kCPUKey = PreferenceKeys::ResourceNotificationsCPU.Name;
const QString& kMemoryKey = PreferenceKeys::ResourceNotificationsMemory.Name;
const QString& kBackgroundKey = PreferenceKeys::ResourceNotificationsBackground.Name;

ResourceNotificationsState gState;

// Stores a changed setting; false when it already had the value.
bool StoreSetting(const QString& key, bool value)
{
    // The setters act only on true, so repeating the current value leaves pending requests alone
    // and asks for no permission.
    if (CorePreferences::GetPrefsBoolValue(key) == value) {
        return false;
    }
    CorePreferences::SetPrefsValue(key, value, false);
    return true;
}

} // namespace

namespace ResourceNotificationsInternal {

ResourceNotificationsState& State()
{
    return gState;
}

double MonotonicNow()
{
    return Platform::Processes().MonotonicSeconds();
}

double WallNow()
{
    return Platform::Processes().WallSeconds();
}

} // namespace ResourceNotificationsInternal

namespace ResourceNotificationsBVK {

using ResourceNotificationsInternal::MonotonicNow;

// Works once, since Shutdown does not clear Initialized. The status starts at -1, which makes Tick
// ask for the real one, and becomes -2 when the service is absent or throws.
void Initialize()
{
    if (gState.Initialized) {
        return;
    }
    gState.Initialized = true;
    gState.Closing = false;
    gState.AuthorizationStatus = -1;
    gState.AlertSetting = -1;
    gState.NotificationCenterSetting = -1;
    gState.Episodes.emplace();
    gState.OwnedRequests.emplace();
    Platform::ProcessTable& table = Platform::Processes();
    gState.UserID = table.OwnRealUserID();
    gState.OwnPID = table.OwnProcessID();
    try {
        Platform::NotificationCenter& center = Platform::Notifications();
        if (center.IsAvailable()) {
            gState.Center = std::make_shared<ResourceNotificationCenterBVK>();
            // From here on the service can report to the centre; what it reports stays queued
            // until Tick takes it.
            center.SetDelegate(gState.Center);
        } else {
            gState.AuthorizationStatus = -2;
        }
    } catch (const std::exception& error) {
        // Drops a centre that was made before the exception, so later code that tests Center sees
        // no service.
        gState.Center.reset();
        gState.AuthorizationStatus = -2;
        gState.LastError = ResourceNotificationTexts::kUnavailable;
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel notifications: ") + QString::fromUtf8(error.what()));
    }
    auto* timer = new QTimer();
    timer->setInterval(kTickMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] { Tick(timer); });
    timer->start();
    gState.Timer = timer;
}

bool IsInitialized()
{
    return gState.Initialized;
}

// Does no harm before Initialize, as the timer and centre are tested first. Closing is set before
// anything is taken down, so CanMonitor already answers no.
void Shutdown()
{
    if (gState.Closing) {
        return;
    }
    gState.Closing = true;
    if (gState.Timer) {
        gState.Timer->stop();
        gState.Timer->deleteLater();
        gState.Timer.clear();
    }
    if (gState.Center) {
        gState.Center->SetPresentationAllowed(false);
        // Cancelled while the centre still accepts events; only then is it closed to them.
        CancelPendingRequests();
        gState.Center->StopAccepting();
    }
    gState.PendingClick.reset();
    gState.Episodes.reset();
}

QString LastError()
{
    return gState.LastError;
}

bool CPUAlertsEnabled()
{
    return CorePreferences::GetPrefsBoolValue(kCPUKey);
}

bool MemoryAlertsEnabled()
{
    return CorePreferences::GetPrefsBoolValue(kMemoryKey);
}

bool IncludesBackgroundProcesses()
{
    return CorePreferences::GetPrefsBoolValue(kBackgroundKey);
}

void SetCPUAlertsEnabled(bool enabled)
{
    if (StoreSetting(kCPUKey, enabled)) {
        // Passes the new value on, so switching the alert on asks for permission and switching it
        // off does not.
        PreferencesChanged(enabled);
    }
}

void SetMemoryAlertsEnabled(bool enabled)
{
    if (StoreSetting(kMemoryKey, enabled)) {
        PreferencesChanged(enabled);
    }
}

void SetIncludesBackgroundProcesses(bool enabled)
{
    if (StoreSetting(kBackgroundKey, enabled)) {
        PreferencesChanged(false);
    }
}

void ReconcileAfterPreferencesReload()
{
    if (gState.Initialized && !gState.Closing) {
        PreferencesChanged(false);
    }
}

// Clears the old error before anything else, so one set by the permission request at the end
// remains to be read. Pending requests made under the earlier settings are cancelled.
void PreferencesChanged(bool askPermission)
{
    if (!gState.Initialized || gState.Closing) {
        return;
    }
    gState.LastError.clear();
    UpdatePresentationAllowance();
    CancelPendingRequests();
    ProcessCatalog::NotificationMonitoringChanged();
    if (askPermission) {
        RequestPermission();
    }
}

// Permission is looked at last, once the module is running, startup is handled and at least one of
// the two alerts is on.
bool CanMonitor()
{
    if (!gState.Initialized || gState.Closing || !Startup::ApplicationStartupHandled()) {
        return false;
    }
    if (!CPUAlertsEnabled() && !MemoryAlertsEnabled()) {
        return false;
    }
    return SystemPermissionAllowsAlerts();
}

bool MonitorBackgroundProcesses()
{
    // A forced value wins whether it is true or false, and even before Initialize; without one,
    // the settings and permission decide.
    if (gState.ForcedBackgroundMonitoring) {
        return *gState.ForcedBackgroundMonitoring;
    }
    return CanMonitor() && IncludesBackgroundProcesses();
}

void UpdatePresentationAllowance()
{
    if (gState.Center) {
        gState.Center->SetPresentationAllowed(CanMonitor());
    }
}

// The timer must be the one in the state, so a null or replaced timer does nothing. The timer runs
// on when both alerts are off; Shutdown is what stops it.
void Tick(QTimer* firing)
{
    if (!firing || firing != gState.Timer || gState.Closing || !Startup::ApplicationStartupHandled()
        || !gState.Center) {
        return;
    }
    const QList<QVariantMap> events = gState.Center->TakeEvents();
    for (const QVariantMap& event : events) {
        HandleEvent(event);
    }
    const double now = MonotonicNow();
    // Clearing the flag ends the wait, so the error is set once for each read that times out.
    // Exactly 15 s is not yet too long.
    if (gState.SettingsPending && now - gState.LastSettingsRequest > kSettingsTimeoutSeconds) {
        gState.SettingsPending = false;
        gState.LastError = ResourceNotificationTexts::kSettingsTimedOut;
    }
    if (gState.AuthorizationStatus == -1 || CPUAlertsEnabled() || MemoryAlertsEnabled()) {
        RefreshAuthorization(false);
    }
    // Holds the policy work to about every eighth tick, as 2 s is eight times 250 ms. A time
    // earlier than the last check also lets it run, so a clock that went back cannot block it.
    if (now < gState.LastPolicyCheck || now - gState.LastPolicyCheck >= kPolicyCheckSeconds) {
        gState.LastPolicyCheck = now;
        const bool canMonitor = CanMonitor();
        gState.Center->SetPresentationAllowed(canMonitor);
        const bool background = canMonitor && IncludesBackgroundProcesses();
        // The catalogue is told only of a change, not at each policy check.
        if (background != gState.LastBackgroundMonitoring) {
            gState.LastBackgroundMonitoring = background;
            ProcessCatalog::NotificationMonitoringChanged();
        }
    }
    if (gState.PendingClick) {
        const QVariantMap click = *gState.PendingClick;
        // Emptied before the target is opened, so the click is used once even if another tick runs
        // during the opening.
        gState.PendingClick.reset();
        OpenNotificationTarget(click);
    }
}

// Replaces the earlier hooks as a whole; the two sets are not merged.
void SetHooks(Hooks hooks)
{
    gState.Hooks = std::move(hooks);
}

} // namespace ResourceNotificationsBVK

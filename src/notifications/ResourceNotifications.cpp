/*
 * Sets the module up and closes it, stores its three settings and carries the periodic work, all
 * on one shared state that State() hands out. Answers wait in the centre's queue until Tick takes
 * them; Tick then looks at time-outs, permission, policy and a waiting click, in that order. A
 * tick comes from the timer, the centre's wake-up or Heartbeat. Before Initialize and after
 * Shutdown, setting changes are stored but not acted on.
 */
#include "notifications/ResourceNotifications.h"

#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/PreferenceKeys.h"
#include "core/Startup.h"
#include "notifications/ResourceNotificationTexts.h"
#include "notifications/ResourceNotificationsState.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessTable.h"
#include "processes/ProcessCatalog.h"

#include <QCoreApplication>

#include <exception>

namespace {

// Answers of the service wake the module (see the centre), so the timer
// only carries the slow checks: the policy every 2 s, the settings read every
// 15 s and its time-out. While the process catalogue's 2 s monitor runs it
// brings them (Heartbeat) and this timer, a little longer, never fires.
constexpr int kTickMs = 2500;
constexpr double kPolicyCheckSeconds = 2.0;
// A coarse timer may fire a little early; that tick still checks.
constexpr double kTickSlackSeconds = 0.2;
constexpr double kSettingsTimeoutSeconds = 15.0;

const PreferenceKeys::BooleanKey& kCPUKey = PreferenceKeys::ResourceNotificationsCPU;
const PreferenceKeys::BooleanKey& kMemoryKey = PreferenceKeys::ResourceNotificationsMemory;
const PreferenceKeys::BooleanKey& kBackgroundKey = PreferenceKeys::ResourceNotificationsBackground;

ResourceNotificationsState gNotificationsState;

// Stores a changed setting; false when it already had the value.
bool StoreSetting(const PreferenceKeys::BooleanKey& key, bool value)
{
    // An unchanged value ends here, so the setters neither cancel pending requests nor ask for
    // permission when a switch is set to what it already is.
    if (CorePreferences::GetPrefsBoolValue(key) == value) {
        return false;
    }
    CorePreferences::SetPrefsValue(key, value);
    return true;
}

} // namespace

namespace ResourceNotificationsInternal {

ResourceNotificationsState& State()
{
    return gNotificationsState;
}

double MonotonicNow()
{
    return Platform::Processes().MonotonicSeconds();
}

double WallNow()
{
    return Platform::Processes().WallSeconds();
}

// Revives the timer after Tick stopped it for want of work. An active timer is left alone, because
// start() would begin its period anew and put the next tick off.
void KeepTicking()
{
    if (gNotificationsState.Timer && !gNotificationsState.Closing && !gNotificationsState.Timer->isActive()) {
        gNotificationsState.Timer->start();
    }
}

} // namespace ResourceNotificationsInternal

namespace ResourceNotifications {

using ResourceNotificationsInternal::MonotonicNow;

// Shutdown leaves Initialized set, so the module cannot be started twice. A status of -1 is not
// yet known and keeps Tick asking; -2 stands for a service that is absent or failed.
void Initialize()
{
    if (gNotificationsState.Initialized) {
        return;
    }
    gNotificationsState.Initialized = true;
    gNotificationsState.Closing = false;
    gNotificationsState.AuthorizationStatus = -1;
    gNotificationsState.AlertSetting = -1;
    gNotificationsState.NotificationCenterSetting = -1;
    gNotificationsState.Episodes.emplace();
    gNotificationsState.OwnedRequests.emplace();
    Platform::ProcessTable& table = Platform::Processes();
    gNotificationsState.UserID = table.OwnRealUserID();
    gNotificationsState.OwnPID = table.OwnProcessID();
    try {
        Platform::NotificationCenter& center = Platform::Notifications();
        if (center.IsAvailable()) {
            gNotificationsState.Center = std::make_shared<ResourceNotificationCenter>();
            // The wake-up may run on the thread of an answer, so it only posts a call to the
            // application's thread. Timer is read when that call runs: after Shutdown it is null
            // and Tick returns.
            gNotificationsState.Center->SetWake([] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [] { Tick(gNotificationsState.Timer); }, Qt::QueuedConnection);
            });
            // Handed over last, since answers can come from here on and the wake-up must already
            // be in place.
            center.SetDelegate(gNotificationsState.Center);
        } else {
            gNotificationsState.AuthorizationStatus = -2;
        }
    } catch (const std::exception& error) {
        // The exception may come after the centre was made; an empty Center is what tells Tick and
        // Shutdown that there is no service.
        gNotificationsState.Center.reset();
        gNotificationsState.AuthorizationStatus = -2;
        gNotificationsState.LastError = ResourceNotificationTexts::kUnavailable;
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel notifications: ") + QString::fromUtf8(error.what()));
    }
    auto* timer = new QTimer();
    timer->setInterval(kTickMs);
    timer->setTimerType(Qt::CoarseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] { Tick(timer); });
    timer->start();
    gNotificationsState.Timer = timer;
}

// Closing is set first, so CanMonitor turns false and KeepTicking can no longer start the timer
// during the teardown. A second call does nothing.
void Shutdown()
{
    if (gNotificationsState.Closing) {
        return;
    }
    gNotificationsState.Closing = true;
    if (gNotificationsState.Timer) {
        gNotificationsState.Timer->stop();
        // Deletion waits for the event loop, so a timeout handler still on the stack keeps a live
        // timer.
        gNotificationsState.Timer->deleteLater();
        gNotificationsState.Timer.clear();
    }
    if (gNotificationsState.Center) {
        gNotificationsState.Center->SetPresentationAllowed(false);
        CancelPendingRequests();
        gNotificationsState.Center->StopAccepting();
    }
    gNotificationsState.PendingClick.reset();
    gNotificationsState.Episodes.reset();
}

QString LastError()
{
    return gNotificationsState.LastError;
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
        // Passes false even when switched on: this setting only widens what the alerts cover, so
        // it asks for no permission.
        PreferencesChanged(false);
    }
}

void ReconcileAfterPreferencesReload()
{
    if (gNotificationsState.Initialized && !gNotificationsState.Closing) {
        PreferencesChanged(false);
    }
}

// Brings everything that depends on the settings in line with them. The permission request comes
// last, so an error it sets is not wiped by the clear at the top.
void PreferencesChanged(bool askPermission)
{
    if (!gNotificationsState.Initialized || gNotificationsState.Closing) {
        return;
    }
    gNotificationsState.LastError.clear();
    ResourceNotificationsInternal::KeepTicking();
    UpdatePresentationAllowance();
    CancelPendingRequests();
    ProcessCatalog::NotificationMonitoringChanged();
    if (askPermission) {
        RequestPermission();
    }
}

// The background setting does not count here: with CPU and memory alerts both off the answer is
// no, whatever it says.
bool CanMonitor()
{
    if (!gNotificationsState.Initialized || gNotificationsState.Closing || !Startup::ApplicationStartupHandled()) {
        return false;
    }
    if (!CPUAlertsEnabled() && !MemoryAlertsEnabled()) {
        return false;
    }
    return SystemPermissionAllowsAlerts();
}

bool MonitorBackgroundProcesses()
{
    return CanMonitor() && IncludesBackgroundProcesses();
}

void UpdatePresentationAllowance()
{
    if (gNotificationsState.Center) {
        gNotificationsState.Center->SetPresentationAllowed(CanMonitor());
    }
}

// Accepts only the current timer, so a posted call that runs after Shutdown falls away. Only
// identity is compared, so the wake-up also works while the timer is stopped. Until startup is
// handled, events stay in the centre for a later tick.
void Tick(QTimer* firing)
{
    if (!firing || firing != gNotificationsState.Timer || gNotificationsState.Closing
        || !Startup::ApplicationStartupHandled() || !gNotificationsState.Center) {
        return;
    }
    const QList<QVariantMap> events = gNotificationsState.Center->TakeEvents();
    for (const QVariantMap& event : events) {
        HandleEvent(event);
    }
    const double now = MonotonicNow();
    // Judged after the queue was taken, so an answer already waiting is handled first. A read
    // asked for at 100 s still waits at 115 s and is given up at 116 s.
    if (gNotificationsState.SettingsPending
        && now - gNotificationsState.LastSettingsRequest > kSettingsTimeoutSeconds) {
        gNotificationsState.SettingsPending = false;
        gNotificationsState.LastError = ResourceNotificationTexts::kSettingsTimedOut;
    }
    if (gNotificationsState.AuthorizationStatus == -1 || CPUAlertsEnabled() || MemoryAlertsEnabled()) {
        RefreshAuthorization(false);
    }
    // A time before the last check also counts as due, or a clock that fell back would hold the
    // check up. After a check at 10.0 s, a tick at 11.9 s checks again and one at 11.5 s does not.
    if (now < gNotificationsState.LastPolicyCheck
        || now - gNotificationsState.LastPolicyCheck >= kPolicyCheckSeconds - kTickSlackSeconds) {
        gNotificationsState.LastPolicyCheck = now;
        const bool canMonitor = CanMonitor();
        gNotificationsState.Center->SetPresentationAllowed(canMonitor);
        const bool background = canMonitor && IncludesBackgroundProcesses();
        // The catalogue takes every scan in only while the alerts watch.
        if (background != gNotificationsState.LastBackgroundMonitoring
            || canMonitor != gNotificationsState.LastWatching) {
            gNotificationsState.LastBackgroundMonitoring = background;
            gNotificationsState.LastWatching = canMonitor;
            ProcessCatalog::NotificationMonitoringChanged();
        }
    }
    if (gNotificationsState.PendingClick) {
        // Copied and cleared before opening, so a tick that runs meanwhile cannot open the same
        // click again.
        const QVariantMap click = *gNotificationsState.PendingClick;
        gNotificationsState.PendingClick.reset();
        OpenNotificationTarget(click);
    }
    // With the alerts off and no answer awaited the timer has nothing to do:
    // it stops until a setting or a request needs it again (KeepTicking).
    if (!CPUAlertsEnabled() && !MemoryAlertsEnabled() && !gNotificationsState.SettingsPending
        && !gNotificationsState.PermissionPending && gNotificationsState.AuthorizationStatus != -1
        && gNotificationsState.Timer) {
        gNotificationsState.Timer->stop();
    }
}

void Heartbeat()
{
    if (!gNotificationsState.Timer || gNotificationsState.Closing) {
        return;
    }
    // Restarting begins the 2.5 s anew, so calls every 2 s keep the timer from firing. It comes
    // before Tick, which may stop the timer; the other order would undo that stop.
    gNotificationsState.Timer->start();
    Tick(gNotificationsState.Timer);
}

} // namespace ResourceNotifications

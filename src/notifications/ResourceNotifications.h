#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class ProcessEntry;
class ResourceNotificationEvents;
class QTimer;

// Desktop notifications when a process of the user keeps a high CPU or
// memory load: one per high-use episode, throttled per process and per pass;
// a click opens the Info window of exactly that process instance after
// checking that it still runs. Main thread only; the notification service's
// answers reach it through a locked queue that a 250 ms timer drains.
namespace ResourceNotifications {

// Warning flags.
inline constexpr qint64 kFlagMemory = 1;
inline constexpr qint64 kFlagCPU = 2;

// ---- Life cycle, settings and tick ----
// Does its work on the first call only, also after Shutdown.
void Initialize();
void Shutdown();
QString LastError();

bool CPUAlertsEnabled();
bool MemoryAlertsEnabled();
bool IncludesBackgroundProcesses();
void SetCPUAlertsEnabled(bool enabled);
void SetMemoryAlertsEnabled(bool enabled);
void SetIncludesBackgroundProcesses(bool enabled);

// Applies the settings again after the preferences were (re)loaded.
void ReconcileAfterPreferencesReload();
void PreferencesChanged(bool askPermission);
bool CanMonitor();
// Whether the process scan must read the user's processes without a window too.
bool MonitorBackgroundProcesses();
void UpdatePresentationAllowance();
void Tick(QTimer* firing);
// The slow checks of a tick, brought by another periodic timer; puts the
// module's own timer off by a period.
void Heartbeat();

// ---- Permission ----
bool PermissionRequestPending();
QString PermissionActionTitle();
void PerformPermissionAction();
// Why the last PerformPermissionAction did nothing (the desktop's settings
// could not be opened), once; empty when it did what it said.
QString TakePermissionActionFailure();
QString PermissionStatusText();
void RequestPermission();
void OpenSystemSettings();
bool SystemPermissionAllowsAlerts();
void RefreshAuthorization(bool force);

// ---- Payload ----
QVariantMap PayloadFor(const ProcessEntry& entry);
// The entry a clicked notification names, or null when the payload breaks
// any rule.
std::shared_ptr<ProcessEntry> EntryFromPayload(const QVariantMap& payload);
bool TextField(const QVariantMap& payload, const QString& key, qint64 greatestLength, QString& text);
bool UnsignedField(const QVariantMap& payload, const QString& key, quint64 greatest, quint64& value);

// ---- Episodes and throttling ----
// Every row of each completed process refresh, warning flags up to date.
void Observe(const QList<std::shared_ptr<ProcessEntry>>& rows);
void PruneHistory(double now, double nowWall);
bool Eligible(const ProcessEntry* entry);
QString ProcessKey(const ProcessEntry* entry);
bool CooldownReady(double lastAlert, double lastAlertWall, double now, double nowWall);
bool HasFlag(qint64 value, qint64 flag);
qint64 RemoveFlag(qint64 value, qint64 flag);

// ---- Sending, events and opening ----
bool SendAlert(const std::shared_ptr<ProcessEntry>& entry, qint64 announced, qint64 newFlags, const QString& key);
void CancelPendingRequests();
void HandleEvent(const QVariantMap& event);
void OpenNotificationTarget(const QVariantMap& payload);

// The module's signals: a clicked alert asks for the Info window of its process.
ResourceNotificationEvents& Events();

} // namespace ResourceNotifications

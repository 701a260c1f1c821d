#pragma once

#include "processes/ProcessCommand.h"
#include "processes/ProcessEntry.h"
#include "processes/ProcessRecord.h"
#include "processes/ProcessScanResult.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ApplicationEntry;
class ProcessCatalogEvents;
class ProcessScanPass;

using ProcessRows = QList<std::shared_ptr<ProcessEntry>>;
// Rows to read and not to change.
using SharedProcessRows = QList<std::shared_ptr<const ProcessEntry>>;

// The program's list of the system's processes, kept current by a background
// scan every two seconds, joined with the running applications, with the
// memory, CPU and not-responding warnings of each process and the actions on
// processes. Main thread only.
namespace ProcessCatalog {

// ---- State, life cycle and refresh cycle ----
void Initialize();
// Stops the monitor and the refresh cycle for the rest of the run. A scan
// still running is asked to stop and waited for a bounded time; one that
// still runs then is left to end with the program.
void Shutdown();

// Change counter of the published rows, status and error.
qint64 Revision();
// One sentence on the last refresh failure; empty after a good refresh.
QString LastError();
// Copies of the published rows, in their order.
ProcessRows Snapshot();
// The published rows themselves, in their order, for a reader that keeps
// many of them: no copying. A published row never changes; the next refresh
// publishes rows of its own.
SharedProcessRows PublishedRows();
bool IsRefreshing();
QString StatusText();

// Asks for a refresh; includeAll: every process of the system.
void Refresh(bool includeAll);
// The catalogue's signals: its refresh cycle, each completed scan and the
// windows its actions ask for. A window that shows the rows follows
// RefreshStarted and RowsPublished, without a timer of its own.
ProcessCatalogEvents& Events();
// The Processes window opened (with its choice of all processes) or closed.
void SetProcessesWindowVisible(bool visible, bool showAll);
// Resource notifications changed what they watch.
void NotificationMonitoringChanged();

// ---- Application capture and records ----
QList<qint32> CaptureGUI();
// A refreshed copy of the entry while it names the same running instance.
std::shared_ptr<ApplicationEntry> CurrentApplication(const std::shared_ptr<ApplicationEntry>& entry);
std::shared_ptr<ProcessEntry> FromRecord(const ProcessRecord& record);
bool AttachGUI(ProcessEntry* row, const std::shared_ptr<ApplicationEntry>& application, bool withResponsiveness);
// The launch token of a launch date in seconds since 1970: six decimals;
// empty without a date.
QString NativeToken(const std::optional<double>& launchDate);

// ---- Refresh completion ----
void Completed(ProcessScanPass* thread, const ProcessScanResult& result);
int CompareEntries(const ProcessEntry& first, const ProcessEntry& second);
bool SameRows(const ProcessRows& first, const ProcessRows& second);

// ---- Identity validation ----
std::shared_ptr<ProcessEntry> Validate(const std::shared_ptr<ProcessEntry>& row);
std::shared_ptr<ProcessEntry> ValidateProcess(const std::shared_ptr<ProcessEntry>& row, QString& reason);
QString UserText(const ProcessEntry* row);

// ---- Availability and controllability ----
bool CanRequestAction(ProcessCommand command, const ProcessEntry* entry);
// The same for a command's word, as menus and toolbars name it; no other
// word is available.
bool CanRequestAction(const QString& action, const ProcessEntry* entry);
// The sentence that refuses the command for the process whatever the process
// is, because the program runs as the superuser or with another effective
// user: signals to plain processes and sampling (of any process or
// application, so the entry may be null). Empty when the session allows it.
// Such a command is not offered; its control says why.
QString SessionRefusal(ProcessCommand command, const ProcessEntry* entry);
QString SessionRefusal(const QString& action, const ProcessEntry* entry);
std::shared_ptr<ProcessEntry> CheckControllableProcess(const std::shared_ptr<ProcessEntry>& entry, QString& reason);
bool NeedsApplicationController(const ProcessEntry* entry, QString& reason);

// ---- Actions ----
void QueueActions(ProcessCommand command, const ProcessRows& entries);
// The same for a command's word; a word that names none is refused for each row.
void QueueAction(const QString& action, const std::shared_ptr<ProcessEntry>& entry);
void QueueActions(const QString& action, const ProcessRows& entries);

// What the catalogue asks of the modules above it and needs an answer for:
// the notifications may widen its scope, and sampling says which rows it can
// sample. The application installs them; an empty one answers no and offers
// no sampling. What it tells them goes by Events().
struct Services {
    std::function<bool()> MonitorBackgroundProcesses;
    std::function<bool(const ProcessEntry*)> CanSampleProcess;
    // The alerts watch every scan now.
    std::function<bool()> WatchesEveryScan;
};
void SetServices(Services services);

// The user the program runs as, when its real and effective users agree;
// 0 for root or a mix of the two.
quint32 CallerUserID();

// ---- Resource observation and warning flags ----
struct ResourceSample {
    double sampledAt = 0;
    double wallSampledAt = 0;
    quint64 userTicks = 0;
    quint64 systemTicks = 0;
    quint64 wallTicks = 0;
    double memorySince = 0;
    double cpuSince = 0;
    bool memoryHigh = false;
    bool cpuHigh = false;
};

void ObserveResourceRows(const ProcessRows& rows);
void ResetResourceRows(const ProcessRows& rows);
qint64 WarningFlagsForProcess(const ProcessEntry* entry);
qint64 WarningFlagsForApplication(const ApplicationEntry* entry);
QString ResourceKey(const ProcessEntry* row);
bool IsFreshObservation(double stamp, double now);
bool IsFreshCapture(double monotonicStamp, double wallStamp, double monotonicNow, double wallNow);
bool WarningEpisode(double value, double rise, double fall, double hold, double sampleTime, double since, bool wasHigh,
                    double& newSince);
bool CPUPercentBetween(const ProcessEntry* row, const ResourceSample* previous, double& percent);
qint64 CurrentWarningFlags(const ProcessEntry* row);

} // namespace ProcessCatalog

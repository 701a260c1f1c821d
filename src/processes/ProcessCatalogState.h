#pragma once

#include "processes/ProcessCatalog.h"
#include "processes/ProcessResourceIdentity.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class ProcessScanPass;
class ProcessSampleQueue;

// The module state of the process catalogue, shared by its files. Main
// thread only, so it takes no lock.
struct ProcessCatalogState {
    qint64 Revision = 0;
    QString LastError;
    bool Initialized = false;
    bool Closing = false;
    // The published rows. A row is never changed once published (readers
    // share them); a refresh replaces the list.
    ProcessRows Rows;
    ProcessScanPass* Worker = nullptr;
    std::optional<QHash<qint32, std::shared_ptr<ApplicationEntry>>> GUIByPID;
    bool WantedAll = false;
    bool WantedOwned = false;
    bool PendingRefresh = false;
    quint64 Generation = 0;
    bool PumpPending = false;
    QString Status;
    bool PublishedAll = false;
    bool ProcessActionBusy = false;
    QPointer<QTimer> MonitorTimer;
    QPointer<QTimer> FirstRefreshTimer;
    QPointer<QTimer> PumpTimer;
    bool ProcessesWindowVisible = false;
    bool MonitorPass = false; // the monitor's tick is starting a pass
    quint64 PhysicalMemoryBytes = 0;
    std::optional<QHash<ProcessResourceIdentity, ProcessCatalog::ResourceSample>> ResourceHistory;
    std::optional<QHash<qint32, std::shared_ptr<ProcessEntry>>> WarningRowsByPID;
    ProcessCatalog::Services Services;
    // At rest (no window shows the rows, no alerts watch them) the passes'
    // thread reads on its own clock into the sample queue, and the main thread
    // takes the samples in when something reads the catalogue or the queue
    // fills. The plan of the samples read now; 0 while not at rest.
    quint64 RestPlan = 0;
    quint64 LastRestPlan = 0;
    std::shared_ptr<ProcessScanPass> RestPass;
    // The applications each plan's samples are joined with, by plan.
    QHash<quint64, QHash<qint32, std::shared_ptr<ApplicationEntry>>> RestApplications;
    int RestPeriodMs = 0;
    // The monitor's period and the delay of the refresh the catalogue asks
    // for itself just after its start; 0 until the start sets them.
    int MonitorPeriodMs = 0;
    int FirstRefreshMs = 0;
    bool TakingSamples = false;
    bool TakeRequested = false;
    int WorkspaceObserver = 0;
    // The clocks a queued sample is observed at: when it was read.
    std::optional<std::pair<double, double>> ObservedAt;
};

namespace ProcessCatalogInternal {
ProcessCatalogState& State();
// Scans that were still running when the catalogue shut down; null until one was.
extern QList<ProcessScanPass*>* gLetGo;
// Pending action dispatches belong to this object; deleting it drops them.
extern QPointer<QObject> gDispatchContext;
// Asked before a scan starts, where rows come from elsewhere: true keeps the
// scan from starting, and the catalogue from resting. Null in the program.
extern bool (*gHoldScan)();
// Stops and deletes the timer, if any, and empties the slot.
void DeleteTimer(QPointer<QTimer>& timer);
// The monitor's tick: takes in the pass that kept its result, then starts the next.
void MonitorTick();
// A refresh of the scope that the Processes window shows, or of the
// applications while it is closed: the monitor's, and the first one.
void MonitorFirstRefresh();
void StartRefresh();
void SchedulePump();
void Pump();
// Accepts a scan's result and publishes its rows, status and error.
void PublishResult(const ProcessScanResult& result, bool includeAll, bool withResponsiveness);

// ---- At rest ----
ProcessSampleQueue& Samples();
// Whether every pass is to be taken in when it ends: a window shows the
// rows, or the alerts watch every scan.
bool WantsEveryPass();
// Goes to rest, or out of it, as WantsEveryPass says, once no pass runs.
void UpdateRest();
void StartRest();
// Hands the plan's reading to the passes' thread, first after `first`.
void RepeatRest(std::chrono::milliseconds first);
void StopRest();
// Takes the queued samples in, in order: for a read, all of them; when the
// queue is full, all but the newest, which the next read takes in.
void TakeSamples(bool forRead = true);
// The desktop's applications changed: at rest, the reading follows them.
void RunningApplicationsChanged();
// The readings at rest that have ended so far.
quint64 RestReadings();
} // namespace ProcessCatalogInternal

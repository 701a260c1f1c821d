#include "processes/ProcessCatalog.h"

#include "core/DebugLog.h"
#include "foundation/LetGoWorkers.h"
#include "platform/ProcessTable.h"
#include "platform/Workspace.h"
#include "processes/ProcessCatalogEvents.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessSampleQueue.h"
#include "processes/ProcessScanPass.h"

#include <exception>

namespace {

constexpr int kMonitorPeriodMs = 2000;
constexpr int kFirstRefreshMs = 1;
constexpr int kPumpMs = 10;
// How long quitting waits for a scan to notice its cancel request.
constexpr unsigned long kShutdownWaitMs = 1000;

ProcessCatalogState gCatalogState;

} // namespace

namespace ProcessCatalogInternal {

void MonitorFirstRefresh()
{
    if (gCatalogState.Closing) {
        return;
    }
    ProcessCatalog::Refresh(gCatalogState.ProcessesWindowVisible ? gCatalogState.WantedAll : false);
}

// Scans that were still running when the catalogue shut down. They end with
// the program; the list only keeps them reachable.
QList<ProcessScanPass*>* gLetGo = nullptr;
bool (*gHoldScan)() = nullptr;

void MonitorTick()
{
    // At rest the passes' thread reads on its own clock; the monitor's timer
    // is stopped then.
    if (gCatalogState.Closing || gCatalogState.RestPlan != 0) {
        return;
    }
    // The pass of the last tick, at rest, kept its result for this one.
    if (gCatalogState.Worker && gCatalogState.Worker->DeliverKeptResult()) {
        if (gCatalogState.PumpTimer) {
            gCatalogState.PumpTimer->stop();
        }
        ProcessCatalogInternal::Pump();
    }
    // The notifications' slow checks ride on this tick: one wake-up, not two.
    emit ProcessCatalog::Events().MonitorTicked();
    gCatalogState.MonitorPass = true;
    MonitorFirstRefresh();
    gCatalogState.MonitorPass = false;
}

ProcessCatalogState& State()
{
    return gCatalogState;
}

void DeleteTimer(QPointer<QTimer>& timer)
{
    if (timer) {
        timer->stop();
        delete timer.data();
    }
    timer = nullptr;
}

void StartRefresh()
{
    if (gCatalogState.Closing || gCatalogState.Worker) {
        return;
    }
    if (gHoldScan && gHoldScan()) {
        return;
    }
    // A pass asked for ends the rest: the samples read so far come first.
    StopRest();
    gCatalogState.PendingRefresh = false;
    try {
        const QList<qint32> pids = ProcessCatalog::CaptureGUI();
        ++gCatalogState.Generation;
        auto* thread = new ProcessScanPass(gCatalogState.Generation, gCatalogState.WantedAll, gCatalogState.WantedOwned,
                                           pids);
        // With no window to show it, the monitor's pass is taken in at the
        // next tick: the main thread wakes once per tick, not twice.
        if (gCatalogState.MonitorPass && !gCatalogState.ProcessesWindowVisible) {
            thread->KeepResult();
        }
        gCatalogState.Worker = thread;
        thread->Start();
    } catch (const std::exception& error) {
        if (gCatalogState.Worker && !gCatalogState.Worker->IsRunning()) {
            delete gCatalogState.Worker;
            gCatalogState.Worker = nullptr;
        }
        gCatalogState.LastError = QStringLiteral("The process refresh could not start. ")
                                  + QString::fromUtf8(error.what());
        ++gCatalogState.Revision;
    }
    emit ProcessCatalog::Events().RefreshStarted();
}

void SchedulePump()
{
    if (gCatalogState.Closing || gCatalogState.PumpPending) {
        return;
    }
    gCatalogState.PumpPending = true;
    // A scan that has already ended (the usual case by the time its result
    // arrives) is reaped on the next turn of the loop, without a wake-up of
    // its own.
    const bool ended = gCatalogState.Worker && gCatalogState.Worker->IsFinished();
    if (!gCatalogState.PumpTimer) {
        gCatalogState.PumpTimer = new QTimer();
        gCatalogState.PumpTimer->setSingleShot(true);
        QObject::connect(gCatalogState.PumpTimer, &QTimer::timeout, gCatalogState.PumpTimer, [] { Pump(); });
    }
    gCatalogState.PumpTimer->start(ended ? 0 : kPumpMs);
}

void Pump()
{
    gCatalogState.PumpPending = false;
    if (gCatalogState.Closing) {
        return;
    }
    if (!gCatalogState.Worker) {
        if (gCatalogState.PendingRefresh) {
            StartRefresh();
        } else {
            UpdateRest();
        }
        return;
    }
    if (!gCatalogState.Worker->UICompleted) {
        // A pass that keeps its result for the next tick hands it on as
        // soon as it ends when someone asked for fresh figures meanwhile.
        if (gCatalogState.PendingRefresh && gCatalogState.Worker->KeepsResult()
            && !gCatalogState.Worker->DeliverKeptResult()) {
            SchedulePump();
        }
        return;
    }
    if (gCatalogState.Worker->IsFinished()) {
        delete gCatalogState.Worker;
        gCatalogState.Worker = nullptr;
        gCatalogState.GUIByPID.reset();
        if (gCatalogState.PendingRefresh) {
            StartRefresh();
        } else {
            emit ProcessCatalog::Events().RowsPublished();
            UpdateRest();
        }
        return;
    }
    SchedulePump();
}

} // namespace ProcessCatalogInternal

namespace ProcessCatalog {

void Initialize()
{
    if (gCatalogState.Initialized) {
        return;
    }
    gCatalogState.Initialized = true;
    gCatalogState.Closing = false;
    gCatalogState.ResourceHistory.emplace();
    gCatalogState.WarningRowsByPID.emplace();
    if (gCatalogState.RestPeriodMs <= 0) {
        gCatalogState.RestPeriodMs = kMonitorPeriodMs;
    }
    if (gCatalogState.MonitorPeriodMs <= 0) {
        gCatalogState.MonitorPeriodMs = kMonitorPeriodMs;
    }
    if (gCatalogState.FirstRefreshMs <= 0) {
        gCatalogState.FirstRefreshMs = kFirstRefreshMs;
    }
    // At rest the reading follows the applications as they start and end.
    if (Platform::ServiceSlot<Platform::Workspace>::IsInstalled()) {
        gCatalogState.WorkspaceObserver = Platform::TheWorkspace().AddObserver(
            [](Platform::WorkspaceEvent event, const Platform::Workspace::RunningApplicationRef&) {
                if (event == Platform::WorkspaceEvent::Launched || event == Platform::WorkspaceEvent::Terminated) {
                    ProcessCatalogInternal::RunningApplicationsChanged();
                }
            });
    }
    gCatalogState.PhysicalMemoryBytes = Platform::Processes().PhysicalMemoryBytes();
    if (gCatalogState.PhysicalMemoryBytes == 0) {
        DebugLogging::LogDebugLine(
            QStringLiteral("Vantrel physical memory capacity: the system did not report its physical memory"));
    }
    auto* monitor = new QTimer();
    monitor->setInterval(gCatalogState.MonitorPeriodMs);
    QObject::connect(monitor, &QTimer::timeout, monitor, [monitor] {
        if (monitor == gCatalogState.MonitorTimer) {
            ProcessCatalogInternal::MonitorTick();
        }
    });
    gCatalogState.MonitorTimer = monitor;
    monitor->start();
    gCatalogState.FirstRefreshTimer = new QTimer();
    gCatalogState.FirstRefreshTimer->setSingleShot(true);
    QObject::connect(gCatalogState.FirstRefreshTimer, &QTimer::timeout, gCatalogState.FirstRefreshTimer,
                     [] { ProcessCatalogInternal::MonitorFirstRefresh(); });
    gCatalogState.FirstRefreshTimer->start(gCatalogState.FirstRefreshMs);
}

void Shutdown()
{
    gCatalogState.Closing = true;
    ProcessScanPass::StopRepeating();
    ProcessCatalogInternal::Samples().Open(0);
    ProcessCatalogInternal::Samples().Take();
    gCatalogState.RestPlan = 0;
    gCatalogState.RestPass.reset();
    gCatalogState.RestApplications.clear();
    if (gCatalogState.WorkspaceObserver != 0 && Platform::ServiceSlot<Platform::Workspace>::IsInstalled()) {
        Platform::TheWorkspace().RemoveObserver(gCatalogState.WorkspaceObserver);
    }
    gCatalogState.WorkspaceObserver = 0;
    ProcessCatalogInternal::DeleteTimer(gCatalogState.FirstRefreshTimer);
    ProcessCatalogInternal::DeleteTimer(gCatalogState.MonitorTimer);
    gCatalogState.ResourceHistory.reset();
    gCatalogState.WarningRowsByPID.reset();
    ++gCatalogState.Generation;
    gCatalogState.PendingRefresh = false;
    ProcessCatalogInternal::DeleteTimer(gCatalogState.PumpTimer);
    gCatalogState.PumpPending = false;
    bool letGo = false;
    if (ProcessScanPass* worker = gCatalogState.Worker) {
        worker->RequestCancel();
        if (worker->Wait(QDeadlineTimer(kShutdownWaitMs))) {
            delete worker;
        } else {
            letGo = true;
            if (!ProcessCatalogInternal::gLetGo) {
                ProcessCatalogInternal::gLetGo = new QList<ProcessScanPass*>();
            }
            ProcessCatalogInternal::gLetGo->append(worker);
            LetGoWorkers::Note();
        }
        // A scan that still runs is let go: destroying a running thread
        // would end the program, and the program is ending anyway.
        gCatalogState.Worker = nullptr;
    }
    // With no scan let go just now, the passes' thread is idle and ends at once.
    if (!letGo) {
        ProcessScanPass::StopWorker(QDeadlineTimer(kShutdownWaitMs));
    }
}

qint64 Revision()
{
    ProcessCatalogInternal::TakeSamples();
    return gCatalogState.Revision;
}

QString LastError()
{
    ProcessCatalogInternal::TakeSamples();
    return gCatalogState.LastError;
}

ProcessRows Snapshot()
{
    ProcessCatalogInternal::TakeSamples();
    ProcessRows copies;
    copies.reserve(gCatalogState.Rows.size());
    for (const auto& row : std::as_const(gCatalogState.Rows)) {
        copies.append(row->Copy());
    }
    return copies;
}

SharedProcessRows PublishedRows()
{
    ProcessCatalogInternal::TakeSamples();
    return SharedProcessRows(gCatalogState.Rows.cbegin(), gCatalogState.Rows.cend());
}

bool IsRefreshing()
{
    if (gCatalogState.Closing) {
        return false;
    }
    return gCatalogState.Worker != nullptr || gCatalogState.PendingRefresh;
}

QString StatusText()
{
    ProcessCatalogInternal::TakeSamples();
    return gCatalogState.Status;
}

void Refresh(bool includeAll)
{
    Initialize();
    if (gCatalogState.Closing) {
        return;
    }
    const bool owned = gCatalogState.Services.MonitorBackgroundProcesses
                       && gCatalogState.Services.MonitorBackgroundProcesses();
    const bool scopeChanged = includeAll != gCatalogState.WantedAll || owned != gCatalogState.WantedOwned;
    gCatalogState.WantedAll = includeAll;
    gCatalogState.WantedOwned = owned;
    if (gCatalogState.Worker) {
        gCatalogState.PendingRefresh = true;
        if (scopeChanged) {
            gCatalogState.Worker->RequestCancel();
        }
        if (gCatalogState.Worker->KeepsResult()) {
            ProcessCatalogInternal::SchedulePump();
        }
        return;
    }
    ProcessCatalogInternal::StartRefresh();
}

void SetProcessesWindowVisible(bool visible, bool showAll)
{
    Initialize();
    if (gCatalogState.Closing) {
        return;
    }
    gCatalogState.ProcessesWindowVisible = visible;
    Refresh(visible ? showAll : false);
}

void NotificationMonitoringChanged()
{
    if (!gCatalogState.Initialized || gCatalogState.Closing) {
        return;
    }
    Refresh(gCatalogState.ProcessesWindowVisible ? gCatalogState.WantedAll : false);
}

void SetServices(Services services)
{
    gCatalogState.Services = std::move(services);
}

quint32 CallerUserID()
{
    Platform::ProcessTable& table = Platform::Processes();
    const quint32 real = table.OwnRealUserID();
    return real != 0 && real == table.OwnEffectiveUserID() ? real : 0;
}

} // namespace ProcessCatalog

#include "processes/ProcessCatalog.h"

#include "core/DebugLog.h"
#include "notifications/ResourceNotificationsBVK.h"
#include "platform/ProcessTable.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessScanThreadBVK.h"

#include <exception>

namespace {

constexpr int kMonitorPeriodMs = 2000;
constexpr int kFirstRefreshMs = 1;
constexpr int kPumpMs = 10;
// How long quitting waits for a scan to notice its cancel request.
constexpr unsigned long kShutdownWaitMs = 1000;

ProcessCatalogState gState;
// Scans that were still running when the catalogue shut down. They end with
// the program; the list only keeps them reachable.
QList<ProcessScanThreadBVK*>* gLetGo = nullptr;

void MonitorFirstRefresh()
{
    if (gState.Closing) {
        return;
    }
    ProcessCatalog::Refresh(gState.ProcessesWindowVisible ? gState.WantedAll : false);
}

void MonitorTick(QTimer* timer)
{
    if (gState.Closing || timer != gState.MonitorTimer) {
        return;
    }
    MonitorFirstRefresh();
}

} // namespace

namespace ProcessCatalogInternal {

ProcessCatalogState& State()
{
    return gState;
}

QList<ProcessScanThreadBVK*>*& LetGoScans()
{
    return gLetGo;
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
    if (gState.Closing || gState.Worker) {
        return;
    }
    gState.PendingRefresh = false;
    try {
        const QList<qint32> pids = ProcessCatalog::CaptureGUI();
        ++gState.Generation;
        auto* thread = new ProcessScanThreadBVK(gState.Generation, gState.WantedAll, gState.WantedOwned, pids);
        gState.Worker = thread;
        thread->Start();
    } catch (const std::exception& error) {
        if (gState.Worker && !gState.Worker->IsRunning()) {
            delete gState.Worker;
            gState.Worker = nullptr;
        }
        gState.LastError = QStringLiteral("The process refresh could not start. ") + QString::fromUtf8(error.what());
        ++gState.Revision;
    }
}

void SchedulePump()
{
    if (gState.Closing || gState.PumpPending) {
        return;
    }
    gState.PumpPending = true;
    if (!gState.PumpTimer) {
        gState.PumpTimer = new QTimer();
        gState.PumpTimer->setSingleShot(true);
        QObject::connect(gState.PumpTimer, &QTimer::timeout, gState.PumpTimer, [] { Pump(); });
    }
    gState.PumpTimer->start(kPumpMs);
}

void Pump()
{
    gState.PumpPending = false;
    if (gState.Closing) {
        return;
    }
    if (!gState.Worker) {
        if (gState.PendingRefresh) {
            StartRefresh();
        }
        return;
    }
    if (!gState.Worker->UICompleted) {
        return;
    }
    if (gState.Worker->IsFinished()) {
        delete gState.Worker;
        gState.Worker = nullptr;
        gState.GUIByPID.reset();
        if (gState.PendingRefresh) {
            StartRefresh();
        }
        return;
    }
    SchedulePump();
}

} // namespace ProcessCatalogInternal

namespace ProcessCatalog {

void Initialize()
{
    if (gState.Initialized) {
        return;
    }
    gState.Initialized = true;
    gState.Closing = false;
    gState.ResourceHistory.emplace();
    gState.WarningRowsByPID.emplace();
    gState.PhysicalMemoryBytes = Platform::Processes().PhysicalMemoryBytes();
    if (gState.PhysicalMemoryBytes == 0) {
        CoreBasicUI::DebugLogBVK(
            QStringLiteral("Vantrel physical memory capacity: the system did not report its physical memory"));
    }
    auto* monitor = new QTimer();
    monitor->setInterval(kMonitorPeriodMs);
    QObject::connect(monitor, &QTimer::timeout, monitor, [monitor] { MonitorTick(monitor); });
    gState.MonitorTimer = monitor;
    monitor->start();
    gState.FirstRefreshTimer = new QTimer();
    gState.FirstRefreshTimer->setSingleShot(true);
    QObject::connect(gState.FirstRefreshTimer, &QTimer::timeout, gState.FirstRefreshTimer,
                     [] { MonitorFirstRefresh(); });
    gState.FirstRefreshTimer->start(kFirstRefreshMs);
}

void Shutdown()
{
    gState.Closing = true;
    ProcessCatalogInternal::DeleteTimer(gState.FirstRefreshTimer);
    ProcessCatalogInternal::DeleteTimer(gState.MonitorTimer);
    gState.ResourceHistory.reset();
    gState.WarningRowsByPID.reset();
    ++gState.Generation;
    gState.PendingRefresh = false;
    ProcessCatalogInternal::DeleteTimer(gState.PumpTimer);
    gState.PumpPending = false;
    if (ProcessScanThreadBVK* worker = gState.Worker) {
        worker->RequestCancel();
        if (worker->Wait(QDeadlineTimer(kShutdownWaitMs))) {
            delete worker;
        } else {
            if (!gLetGo) {
                gLetGo = new QList<ProcessScanThreadBVK*>();
            }
            gLetGo->append(worker);
        }
        // A scan that still runs is let go: destroying a running thread
        // would end the program, and the program is ending anyway.
        gState.Worker = nullptr;
    }
}

bool IsInitialized()
{
    return gState.Initialized && !gState.Closing;
}

qint64 Revision()
{
    return gState.Revision;
}

QString LastError()
{
    return gState.LastError;
}

ProcessRows Snapshot()
{
    ProcessRows copies;
    copies.reserve(gState.Rows.size());
    for (const auto& row : std::as_const(gState.Rows)) {
        copies.append(row->Copy());
    }
    return copies;
}

bool IsRefreshing()
{
    if (gState.Closing) {
        return false;
    }
    return gState.Worker != nullptr || gState.PendingRefresh;
}

QString StatusText()
{
    return gState.Status;
}

void Refresh(bool includeAll)
{
    Initialize();
    if (gState.Closing) {
        return;
    }
    const bool owned = ResourceNotificationsBVK::MonitorBackgroundProcesses();
    const bool scopeChanged = includeAll != gState.WantedAll || owned != gState.WantedOwned;
    gState.WantedAll = includeAll;
    gState.WantedOwned = owned;
    if (gState.Worker) {
        gState.PendingRefresh = true;
        if (scopeChanged) {
            gState.Worker->RequestCancel();
        }
        return;
    }
    ProcessCatalogInternal::StartRefresh();
}

void SetProcessesWindowVisible(bool visible, bool showAll)
{
    Initialize();
    if (gState.Closing) {
        return;
    }
    gState.ProcessesWindowVisible = visible;
    Refresh(visible ? showAll : false);
}

void NotificationMonitoringChanged()
{
    if (!gState.Initialized || gState.Closing) {
        return;
    }
    Refresh(gState.ProcessesWindowVisible ? gState.WantedAll : false);
}

void SetHooks(Hooks hooks)
{
    gState.Hooks = std::move(hooks);
}

} // namespace ProcessCatalog

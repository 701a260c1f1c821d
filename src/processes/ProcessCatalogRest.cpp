#include "processes/ProcessCatalog.h"

#include "platform/ProcessTable.h"
#include "processes/ProcessCatalogState.h"
#include "processes/ProcessSampleQueue.h"
#include "processes/ProcessScanPass.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>

namespace {

// Two minutes of samples at the monitor's pace, and at most this many
// records in all, before the main thread is woken to take them in: the
// passes' thread wakes 30 times a minute at rest, and the main thread, at
// most once in a minute, adds less than one to that.
constexpr int kMaxQueuedSamples = 60;
constexpr qsizetype kMaxQueuedRecords = 65536;

std::atomic<quint64> gRestReadings{0};

// Worker thread: keeps a reading of the plan, and asks the main thread to
// take the samples in when the queue is full.
void Queue(quint64 plan, ProcessScanResult&& result)
{
    // Counted when the reading is over, whatever becomes of it.
    struct Count {
        ~Count() { ++gRestReadings; }
    } count;
    if (result.cancelled) {
        return;
    }
    Platform::ProcessTable& table = Platform::Processes();
    ProcessSampleQueue::Sample sample{std::move(result), plan, table.MonotonicSeconds(), table.WallSeconds()};
    if (ProcessCatalogInternal::Samples().Add(std::move(sample)) != ProcessSampleQueue::Added::Full) {
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application,
            [plan] {
                if (plan == ProcessCatalogInternal::State().RestPlan) {
                    ProcessCatalogInternal::TakeSamples(false);
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace

namespace ProcessCatalogInternal {

quint64 RestReadings()
{
    return gRestReadings.load();
}

ProcessSampleQueue& Samples()
{
    static auto* queue = new ProcessSampleQueue(kMaxQueuedSamples, kMaxQueuedRecords);
    return *queue;
}

bool WantsEveryPass()
{
    const ProcessCatalogState& state = State();
    return state.ProcessesWindowVisible || state.WantedAll || state.WantedOwned || gHoldScan != nullptr
           || (state.Services.WatchesEveryScan && state.Services.WatchesEveryScan());
}

void UpdateRest()
{
    ProcessCatalogState& state = State();
    if (state.Closing || !state.Initialized) {
        return;
    }
    if (WantsEveryPass()) {
        if (state.RestPlan != 0) {
            StopRest();
        }
        if (state.MonitorTimer && !state.MonitorTimer->isActive()) {
            state.MonitorTimer->start();
        }
        return;
    }
    if (state.RestPlan == 0 && !state.Worker && !state.PendingRefresh
        && !(state.FirstRefreshTimer && state.FirstRefreshTimer->isActive())) {
        StartRest();
    }
}

void StartRest()
{
    ProcessCatalogState& state = State();
    if (state.MonitorTimer) {
        state.MonitorTimer->stop();
    }
    const QList<qint32> pids = ProcessCatalog::CaptureGUI();
    state.RestPlan = ++state.LastRestPlan;
    state.RestApplications.insert(state.RestPlan, *state.GUIByPID);
    state.GUIByPID.reset();
    Samples().Open(state.RestPlan);
    // With no application there is nothing to read: the thread sleeps until
    // one starts.
    if (pids.isEmpty()) {
        ProcessScanPass::StopRepeating();
        state.RestPass.reset();
        return;
    }
    state.RestPass = ProcessScanPass::ForRepeat(false, pids);
    RepeatRest(std::chrono::milliseconds(state.RestPeriodMs));
}

void RepeatRest(std::chrono::milliseconds first)
{
    const ProcessCatalogState& state = State();
    if (!state.RestPass) {
        return;
    }
    const quint64 plan = state.RestPlan;
    ProcessScanPass::Repeat(state.RestPass, first, std::chrono::milliseconds(state.RestPeriodMs),
                            [plan](ProcessScanResult&& result) { Queue(plan, std::move(result)); });
}

void StopRest()
{
    ProcessCatalogState& state = State();
    if (state.RestPlan == 0) {
        return;
    }
    ProcessScanPass::StopRepeating();
    TakeSamples(true);
    Samples().Open(0);
    state.RestPlan = 0;
    state.RestPass.reset();
    state.RestApplications.clear();
    if (state.MonitorTimer && !state.MonitorTimer->isActive()) {
        state.MonitorTimer->start();
    }
}

void TakeSamples(bool forRead)
{
    ProcessCatalogState& state = State();
    if (state.TakingSamples || state.Closing || state.LastRestPlan == 0) {
        return;
    }
    std::vector<ProcessSampleQueue::Sample> samples = Samples().Take(!forRead);
    if (samples.empty()) {
        return;
    }
    state.TakingSamples = true;
    const std::optional<QHash<qint32, std::shared_ptr<ApplicationEntry>>> captured = std::move(state.GUIByPID);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const ProcessSampleQueue::Sample& sample = samples[i];
        state.GUIByPID = state.RestApplications.value(sample.plan);
        state.ObservedAt.emplace(sample.monotonicAt, sample.wallAt);
        // Whether an application answers is asked of the desktop once, for
        // the newest sample of a read; the older ones are history only.
        PublishResult(sample.result, false, forRead && i + 1 == samples.size());
    }
    state.ObservedAt.reset();
    state.GUIByPID = captured;
    // The applications of plans before are not needed any more.
    const quint64 oldest = samples.back().plan;
    for (auto it = state.RestApplications.begin(); it != state.RestApplications.end();) {
        it = it.key() < oldest ? state.RestApplications.erase(it) : std::next(it);
    }
    state.TakingSamples = false;
}

void RunningApplicationsChanged()
{
    ProcessCatalogState& state = State();
    if (state.Closing || state.RestPlan == 0) {
        return;
    }
    // The samples queued keep the applications they were read with.
    ProcessScanPass::StopRepeating();
    state.RestPlan = 0;
    StartRest();
}

} // namespace ProcessCatalogInternal

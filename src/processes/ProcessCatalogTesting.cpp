/*
 * Gives tests control over the catalogue: it puts the module state back to its defaults, publishes
 * rows without a scan, and decides when timers and readings at rest run. Nearly everything works
 * directly on the one State() object, which takes no lock, so these calls belong on the main
 * thread. Reset replaces that object, so whatever a Hold function set has to be set again after
 * it.
 */
#include "processes/ProcessCatalogTesting.h"

#include "processes/ProcessCatalogState.h"
#include "processes/ProcessSampleQueue.h"
#include "processes/ProcessScanPass.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace ProcessCatalogTesting {

using ProcessCatalogInternal::State;

namespace {
// Longer than any test: a timer given it fires only when a test says so.
constexpr int kHeldMs = 3600 * 1000;

// Rows a test published itself hold the scans back; the refreshes asked for
// meanwhile are counted.
int gHeldRefreshes = 0;

// Publish installs this as gHoldScan. Returning true keeps the scan from starting, and a gHoldScan
// that is set also makes WantsEveryPass true, so the catalogue does not go to rest over the test's
// rows.
bool CountHeldRefresh()
{
    ++gHeldRefreshes;
    return true;
}
} // namespace

// The order matters: the threads end first, then timers and queued dispatches go, and the state is
// replaced last, because it holds the pointers the earlier steps need.
void Reset()
{
    ProcessCatalogState& state = State();
    // A reading at rest under way ends before what it reads goes.
    ProcessScanPass::StopRepeating();
    ProcessCatalogInternal::Samples().Open(0);
    ProcessCatalogInternal::Samples().Take();
    ProcessScanPass::StopWorker(QDeadlineTimer(QDeadlineTimer::Forever));
    if (ProcessScanPass* worker = state.Worker) {
        // The scan must have ended before its object is deleted; cancelling first keeps the wait
        // short.
        worker->RequestCancel();
        worker->Wait();
        delete worker;
    }
    if (QList<ProcessScanPass*>* letGo = ProcessCatalogInternal::gLetGo) {
        for (ProcessScanPass* worker : std::as_const(*letGo)) {
            worker->Wait();
            delete worker;
        }
        // The list itself is kept for later use; its pointers were just deleted, and leaving them
        // would delete them again at the next Reset.
        letGo->clear();
    }
    ProcessCatalogInternal::DeleteTimer(state.FirstRefreshTimer);
    ProcessCatalogInternal::DeleteTimer(state.MonitorTimer);
    ProcessCatalogInternal::DeleteTimer(state.PumpTimer);
    // Deleting the dispatch object drops the action requests still queued.
    delete ProcessCatalogInternal::gDispatchContext.data();
    ProcessCatalogInternal::gDispatchContext = nullptr;
    // What the application installed stays: it is not the catalogue's state.
    ProcessCatalog::Services services = std::move(state.Services);
    // LastRestPlan goes back to 0 as well, so TakeSamples returns at once until the next
    // StartRest.
    state = ProcessCatalogState();
    ProcessCatalogInternal::gHoldScan = nullptr;
    gHeldRefreshes = 0;
    state.Services = std::move(services);
    // At rest the passes' thread reads only when a test says so.
    state.RestPeriodMs = kHeldMs;
}

ProcessScanPass* CurrentScan()
{
    return State().Worker;
}

quint64 Generation()
{
    return State().Generation;
}

bool PendingRefresh()
{
    return State().PendingRefresh;
}

bool WantedAll()
{
    return State().WantedAll;
}

bool WantedOwned()
{
    return State().WantedOwned;
}

bool ProcessActionBusy()
{
    return State().ProcessActionBusy;
}

int HistorySize()
{
    const ProcessCatalogState& state = State();
    return state.ResourceHistory ? static_cast<int>(state.ResourceHistory->size()) : 0;
}

} // namespace ProcessCatalogTesting

namespace ProcessCatalogTesting {

// The rows are copied because published rows are shared with readers and must not change, while
// the test may go on altering its own. No row may be null.
void Publish(const ProcessRows& rows, const QString& status, const QString& error)
{
    ProcessCatalog::Initialize();
    ProcessCatalogState& state = State();
    ProcessCatalogInternal::gHoldScan = &CountHeldRefresh;
    state.Rows.clear();
    for (const auto& row : rows) {
        state.Rows.append(row->Copy());
    }
    state.Status = status;
    state.LastError = error;
    ++state.Revision;
}

int HeldRefreshes()
{
    return gHeldRefreshes;
}

void SetPendingRefresh(bool pending)
{
    State().PendingRefresh = pending;
}

void Tick()
{
    ProcessCatalogInternal::MonitorTick();
}

bool FirstRefreshPending()
{
    return State().FirstRefreshTimer && State().FirstRefreshTimer->isActive();
}

// Covers both cases: the delay for a start still to come, and a timer already counting. A first
// refresh that has fired is not armed again.
void HoldFirstRefresh()
{
    ProcessCatalogState& state = State();
    state.FirstRefreshMs = kHeldMs;
    if (FirstRefreshPending()) {
        state.FirstRefreshTimer->start(kHeldMs);
    }
}

void HoldMonitor()
{
    ProcessCatalogState& state = State();
    state.MonitorPeriodMs = kHeldMs;
    if (state.MonitorTimer) {
        state.MonitorTimer->setInterval(kHeldMs);
    }
}

bool FireFirstRefresh()
{
    if (!FirstRefreshPending()) {
        return false;
    }
    // Stopped first, so that the refresh does not come a second time from the timer, and because
    // UpdateRest does not go to rest while this timer is active.
    State().FirstRefreshTimer->stop();
    ProcessCatalogInternal::MonitorFirstRefresh();
    return true;
}

} // namespace ProcessCatalogTesting

namespace ProcessCatalogTesting {

bool AtRest()
{
    return State().RestPlan != 0;
}

bool RestReads()
{
    return State().RestPass != nullptr;
}

bool ReadAtRest()
{
    if (!State().RestPass) {
        return false;
    }
    // Counted before the reading is asked for, so that one ending at once is still noticed.
    const quint64 before = ProcessCatalogInternal::RestReadings();
    ProcessCatalogInternal::RepeatRest(std::chrono::milliseconds(0));
    QDeadlineTimer deadline(10000);
    // Sleeps instead of running the event loop, so calls queued for the main thread wait and the
    // sample stays in the queue for the test to see.
    while (ProcessCatalogInternal::RestReadings() == before) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

bool MonitorTimerActive()
{
    return State().MonitorTimer && State().MonitorTimer->isActive();
}

int QueuedSamples()
{
    return ProcessCatalogInternal::Samples().Size();
}

int MaxQueuedSamples()
{
    return ProcessCatalogInternal::Samples().MaxSamples();
}

// Scopes may be nested if they end in reverse order, since each puts back what it found.
ServicesScope::ServicesScope(ProcessCatalog::Services services)
    : mPrevious(std::exchange(State().Services, std::move(services)))
{
}

ServicesScope::~ServicesScope()
{
    State().Services = std::move(mPrevious);
}

} // namespace ProcessCatalogTesting

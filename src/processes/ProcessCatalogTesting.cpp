#include "processes/ProcessCatalogTesting.h"

#include "processes/ProcessCatalogState.h"
#include "processes/ProcessScanPass.h"

namespace ProcessCatalogTesting {

using ProcessCatalogInternal::State;

void Reset()
{
    ProcessCatalogState& state = State();
    if (ProcessScanPass* worker = state.Worker) {
        worker->RequestCancel();
        worker->Wait();
        delete worker;
    }
    if (QList<ProcessScanPass*>* letGo = ProcessCatalogInternal::gLetGo) {
        for (ProcessScanPass* worker : std::as_const(*letGo)) {
            worker->Wait();
            delete worker;
        }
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
    state = ProcessCatalogState();
    state.Services = std::move(services);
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

void Publish(const ProcessRows& rows, const QString& status, const QString& error)
{
    ProcessCatalog::Initialize();
    ProcessCatalogState& state = State();
    state.ScansHeld = true;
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
    return State().HeldRefreshes;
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

} // namespace ProcessCatalogTesting

#pragma once

#include "processes/ProcessCatalog.h"
#include "processes/ProcessResourceIdentity.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <optional>

class ProcessScanPass;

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
    ProcessCatalog::Hooks Hooks;
    ProcessCatalog::Services Services;
    std::function<void()> Listener;
    // Tests that publish rows themselves keep scans from starting and count
    // the refreshes asked for instead.
    bool ScansHeld = false;
    int HeldRefreshes = 0;
};

namespace ProcessCatalogInternal {
ProcessCatalogState& State();
// Scans that were still running when the catalogue shut down; null until one was.
extern QList<ProcessScanPass*>* gLetGo;
// Pending action dispatches belong to this object; deleting it drops them.
extern QPointer<QObject> gDispatchContext;
// Stops and deletes the timer, if any, and empties the slot.
void DeleteTimer(QPointer<QTimer>& timer);
// Tells the listener, if there is one.
void NotifyListener();
// The monitor's tick: takes in the pass that kept its result, then starts the next.
void MonitorTick();
void StartRefresh();
void SchedulePump();
void Pump();
} // namespace ProcessCatalogInternal

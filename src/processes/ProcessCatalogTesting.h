#pragma once

#include "processes/ProcessCatalog.h"

#include <QtGlobal>

class ProcessScanPass;

namespace ProcessCatalogTesting {
// Back to the state before the first Initialize; a scan still running is
// stopped and waited for.
void Reset();
ProcessScanPass* CurrentScan();
quint64 Generation();
bool PendingRefresh();
bool WantedAll();
bool WantedOwned();
bool ProcessActionBusy();
// The resource history, by resource key.
int HistorySize();
// Makes the catalogue publish these rows, status and error as if a refresh
// had ended, and from then on start no scan: refreshes asked for are only
// counted (HeldRefreshes).
void Publish(const ProcessRows& rows, const QString& status = QString(), const QString& error = QString());
int HeldRefreshes();
// A refresh counts as under way, or not.
void SetPendingRefresh(bool pending);
// The monitor's timer fires.
void Tick();
// The refresh the catalogue asks for itself just after its start is still to come.
bool FirstRefreshPending();
// The catalogue's own timers wait for the test, so that what it sees does
// not hang on when they fire: the first refresh comes at FireFirstRefresh,
// the monitor ticks at Tick. Before Initialize, or before the event loop
// turns after it.
void HoldFirstRefresh();
void HoldMonitor();
// The held first refresh comes now, as from its timer; false when none is
// to come.
bool FireFirstRefresh();
// At rest: the passes' thread reads on its own clock into the queue (in
// tests only when ReadAtRest says so); RestReads while there is something
// to read.
bool AtRest();
bool RestReads();
// One reading at rest now; true once it has reached the queue (or was
// turned away by a full one).
bool ReadAtRest();
int QueuedSamples();
// Installs services for its lifetime; what was installed before (the
// application's own, in a test program) comes back after.
class ServicesScope {
public:
    explicit ServicesScope(ProcessCatalog::Services services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    ProcessCatalog::Services mPrevious;
};
int MaxQueuedSamples();
// The monitor's 2 s timer of the main thread runs.
bool MonitorTimerActive();
} // namespace ProcessCatalogTesting

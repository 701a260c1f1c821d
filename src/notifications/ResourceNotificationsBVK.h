#pragma once

#include <QList>
#include <QString>

#include <memory>

class ProcessEntry;

// Alerts for processes that hold too much memory or CPU. Until resource
// notifications arrive, only the module's life cycle is kept. Main thread
// only.
namespace ResourceNotificationsBVK {

// Does its work on the first call only.
void Initialize();
bool IsInitialized();

// Applies the settings from the preferences again once initialised.
void ReconcileAfterPreferencesReload();

// Stops the module; safe when it was never initialised.
void Shutdown();

QString LastError();

// Whether the user's processes without a window are watched too. Until
// resource notifications arrive: no.
bool MonitorBackgroundProcesses();

// Receives every scanned row after each accepted refresh, with its warning
// flags set. Until resource notifications arrive nothing is done with them.
void Observe(const QList<std::shared_ptr<ProcessEntry>>& rows);

} // namespace ResourceNotificationsBVK

namespace ResourceNotificationsBVKTesting {
void Reset();
void SetMonitorBackgroundProcesses(bool monitor);
// How many times Observe ran, and the size of the last batch.
int ObserveCount();
int LastObservedRows();
} // namespace ResourceNotificationsBVKTesting

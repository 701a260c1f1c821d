#pragma once

#include "foldermenu/FolderMenuController.h"

#include <functional>

namespace FolderMenuControllerTesting {

// Back to the start values, as at program start; waits for the workers.
void Reset();
// The clock read for every time; none means the system's. Workers read it
// too, so it must be safe from any thread.
void SetClock(std::function<double()> clock);
// Receives the messages meant for a message box instead of showing one.
void SetMessageHook(std::function<void(const QString&)> hook);
// A read-only view of the module state.
const QList<FolderMenuController::RequestPtr>& Queue();
QList<FolderScanThread*> Jobs();
QStringList CacheKeys();
FolderMenuController::SnapshotPtr CachedSnapshot(const QString& key);
QList<FolderMenu*> WaitingMenus();
bool HasTrackingTimer();
bool PumpPending();
bool IsClosing();
// How long Shutdown waits for the workers in all, in milliseconds.
void SetShutdownWait(int ms);

} // namespace FolderMenuControllerTesting

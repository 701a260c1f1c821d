#pragma once

#include <QtGlobal>

class ProcessScanThreadBVK;

namespace ProcessCatalogTesting {
// Back to the state before the first Initialize; a scan still running is
// stopped and waited for.
void Reset();
ProcessScanThreadBVK* CurrentScan();
quint64 Generation();
bool PendingRefresh();
bool WantedAll();
bool WantedOwned();
bool ProcessActionBusy();
// The resource history, by resource key.
int HistorySize();
} // namespace ProcessCatalogTesting

#pragma once

#include <QtGlobal>

namespace SampleReportImportControllerTesting {
void SetNextID(quint64 id);
// Waits for a held reader's thread and drops it; back to a fresh start.
void Reset();
} // namespace SampleReportImportControllerTesting

#pragma once

#include <QString>

#include <functional>

namespace BugReporterTesting {
// Forgets the reserve and the handled crash, as at program start, and puts
// back the report form's own openers.
void Reset();
// Whether the memory reserve for the crash handler is held.
bool HasReserve();

// Puts a recorder in place of each report-form opener: it is called with the
// host ("crash", "floating", "interactive") and the crash log.
void RecordFormOpeners(std::function<void(const QString& host, const QString& crashLog)> recorder);
} // namespace BugReporterTesting

#pragma once

#include <QString>

#include <functional>

namespace BugReporterTesting {
// Forgets the reserve and the handled crash, as at program start, and the
// recorder of the report requests.
void Reset();
// Whether the memory reserve for the crash handler is held.
bool HasReserve();

// Puts a recorder in place of every receiver of the report requests (the
// windows the application connected stay off for the rest of the test
// program): it is called with the host ("crash", "floating") and the crash
// log.
void RecordFormOpeners(std::function<void(const QString& host, const QString& crashLog)> recorder);
} // namespace BugReporterTesting

#pragma once

#include "diagnostics/BugReporter.h"

#include <QString>

#include <functional>
#include <memory>

namespace BugReporter::Detail {
// Given back first when a crash is handled, so the handler has memory to work with.
extern std::unique_ptr<char[]> gReserve;
// Only the first crash of a run is recorded.
extern bool gCrashHandled;

ReportFormOpeners& FormOpeners();
// Each opens its window when one is installed; the crash path must not throw.
void OpenCrashModal(const QString& crashLog);
void OpenFloating(const QString& crashLog);
void OpenInteractive(const QString& crashLog);
} // namespace BugReporter::Detail

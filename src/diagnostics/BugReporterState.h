#pragma once

#include "diagnostics/BugReporter.h"

#include <QString>

#include <memory>

namespace BugReporter::Detail {
// Given back first when a crash is handled, so the handler has memory to work with.
extern std::unique_ptr<char[]> gReserve;
// Only the first crash of a run is recorded.
extern bool gCrashHandled;
} // namespace BugReporter::Detail

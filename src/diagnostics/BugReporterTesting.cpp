#include "diagnostics/BugReporterTesting.h"

#include "diagnostics/BugReporterState.h"

namespace BugReporterTesting {

void Reset()
{
    BugReporter::Detail::gReserve.reset();
    BugReporter::Detail::gCrashHandled = false;
}

} // namespace BugReporterTesting

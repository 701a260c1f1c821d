#pragma once

namespace BugReporterTesting {
// Forgets the reserve and the handled crash, as at program start.
void Reset();
} // namespace BugReporterTesting

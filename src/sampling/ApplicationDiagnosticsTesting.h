#pragma once

#include <functional>

class ApplicationEntry;

namespace ApplicationDiagnosticsTesting {
// Plays a sample that runs (true) or has ended (false).
void SetBusy(bool busy);
int ShutdownCount();
// Answers whether an entry may be sampled; empty: never.
void SetSampleProbe(std::function<bool(const ApplicationEntry&)> probe);
void Reset();
} // namespace ApplicationDiagnosticsTesting

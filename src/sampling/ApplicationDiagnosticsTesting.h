#pragma once

#include <QString>

#include <functional>

class ApplicationEntry;

namespace ApplicationDiagnosticsTesting {
// Plays a sample that runs (true) or has ended (false).
void SetBusy(bool busy);
int ShutdownCount();
// Answers whether an entry may be sampled; empty: the engine's own answer.
void SetSampleProbe(std::function<bool(const ApplicationEntry&)> probe);
// The stop reason of the current run; empty while none was asked for.
QString StopReason();
bool TickScheduled();
void SetCurrentJobID(quint64 id);
// Back to the state of a fresh start, with no run and no pending tick.
void Reset();
} // namespace ApplicationDiagnosticsTesting

#pragma once

namespace ApplicationDiagnosticsTesting {
// Plays a sample that runs (true) or has ended (false).
void SetBusy(bool busy);
int ShutdownCount();
void Reset();
} // namespace ApplicationDiagnosticsTesting

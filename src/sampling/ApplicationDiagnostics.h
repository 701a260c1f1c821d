#pragma once

// Activity sampling with the system's sampling tool. Until it arrives no
// sample ever runs; only the busy flag and the shut-down are kept. Main
// thread only.
#include <memory>

class ApplicationEntry;
class ProcessEntry;

namespace ApplicationDiagnostics {

// Whether the process of the row may be sampled. No sample tool runs yet: never.
bool CanSampleProcess(const ProcessEntry* entry);
// Whether the running application an entry names may be sampled. No sample
// tool runs yet: never.
bool CanSample(const std::shared_ptr<ApplicationEntry>& entry);

// A sampling run is in progress.
bool IsBusy();

// Asks a running sample to stop, because the program is closing. Stand-in:
// no sample runs yet; the request is only counted.
void Shutdown();

} // namespace ApplicationDiagnostics

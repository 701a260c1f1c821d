#pragma once

// The catalogue of every process of the system. Until it arrives only its
// life cycle is kept: nothing is scanned. Main thread only.
namespace ProcessCatalog {

// Does its work once per run.
void Initialize();
// Stops the monitor; safe when never initialised.
void Shutdown();
bool IsInitialized();

} // namespace ProcessCatalog

namespace ProcessCatalogTesting {
void Reset();
} // namespace ProcessCatalogTesting

#pragma once

#include <QString>

// The one owner of the status menu's entries. Until the catalogue arrives
// only its life cycle is kept: nothing is pinned, nothing is observed.
// Main thread only.
namespace ApplicationCatalog {

// Loads the saved menu when it is not loaded yet and starts observing.
void Initialize();
// Reads the saved menu from the preferences.
void Load();
// Writes the saved menu.
void Save();
// Stops observing and cancels pending work; safe when never initialised.
void Shutdown();

bool IsInitialized();
QString LastError();
void SetLastError(const QString& sentence);

} // namespace ApplicationCatalog

namespace ApplicationCatalogTesting {
void Reset();
} // namespace ApplicationCatalogTesting

#pragma once

// The program's own preference defaults and saved records, which hang off the
// preference store's load and save.
namespace LocalPreferences {

// Registers the program's own defaults; called only by the store's load.
void SetupLocalDefaults();

// Reads the program's saved records; called only by the store's load, after
// the store is marked loaded.
void LoadLocalPreferences();

// Writes the program's own records; called only by the store's save.
void SaveLocalPreferences();

} // namespace LocalPreferences

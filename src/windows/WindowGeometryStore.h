#pragma once

#include "windows/WindowPrefs.h"

#include <QString>

class WindowBase;

// One record per window in the preferences: its frame, its toolbar's state
// and the pane it showed last.
namespace WindowGeometryStore {

// Writes the window's record under the key, replacing the earlier one. A
// minimised or full-screen window keeps the frame stored before. lastPanel 0
// stores no pane.
void SetPrefsValue(WindowBase* window, const QString& key, qint64 lastPanel);

// The record stored under the key, with defaults for whatever is missing
// (everything, before the preference store is loaded). Values are returned as
// stored; callers clamp what they use.
WindowPrefs GetPrefsWindowValue(const QString& key);

} // namespace WindowGeometryStore

#pragma once

#include <QIcon>

// The icon the program shows in the tray. Until the icon choice arrives it
// is always the program's own icon. Main thread only.
namespace MenuBarIconController {

// Reads the stored icon record again.
void Load();
// Drops the cached image so the next one is drawn for the current
// appearance.
void RefreshAppearance();
// The icon to show; drawn on first use after a refresh.
QIcon MenuBarImage();

} // namespace MenuBarIconController

namespace MenuBarIconControllerTesting {
void Reset();
} // namespace MenuBarIconControllerTesting

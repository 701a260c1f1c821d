#pragma once

#include <QString>

#include <functional>

namespace MenuShortcutControllerTesting {
// Back to the state at program start; a live registration is released.
void Reset();
// The clock of the recording deadline, in microseconds.
void SetClock(std::function<double()> microseconds);

// ---- The controller's state ----------------------------------------------
qint64 KeyCode();
QString Display();
QString LastError();
bool PreserveStoredConfig();
bool AwaitingRelease();
// Whether a registration is live.
bool HasRegistration();
} // namespace MenuShortcutControllerTesting

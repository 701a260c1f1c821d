#pragma once

namespace ResourceNotificationsTesting {
// Back to the state before the first Initialize.
void Reset();
// Runs one tick as the module's own timer.
void Tick();
} // namespace ResourceNotificationsTesting

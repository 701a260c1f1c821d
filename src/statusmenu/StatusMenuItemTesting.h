#pragma once

#include <QString>

#include <functional>

namespace StatusMenuItemTesting {
// Back to the state at program start (no status item, no hooks).
void Reset();
// Receives the sentences meant for message boxes instead of showing them.
void SetMessageHook(std::function<void(const QString&)> hook);
// Answers the force quit question (true: "Force Quit").
void SetForceQuitAnswer(std::function<bool(const QString& message)> answer);
// Queued records not yet dispatched.
int PendingDispatches();
// Makes the next build fail in the middle.
void FailNextBuild();
} // namespace StatusMenuItemTesting

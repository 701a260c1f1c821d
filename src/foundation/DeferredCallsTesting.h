#pragma once

#include <QString>

// Test helpers of DeferredCalls.
namespace DeferredCallsTesting {

// Runs every call pending now at once instead of at its time, in key order;
// calls they schedule wait for the next run. How many ran.
int RunPending();

// The delay the call pending under the key was given; -1 when none is pending.
int PendingDelay(const QString& key);

} // namespace DeferredCallsTesting

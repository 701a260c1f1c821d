#pragma once

#include <QString>

// Test helpers of DeferredCalls.
namespace DeferredCallsTesting {

// Runs every call pending now at once instead of at its time, in key order;
// calls they schedule wait for the next run. How many ran.
int RunPending();
// Runs the call pending under the key now instead of at its time; false when
// none is pending.
bool RunNow(const QString& key);

} // namespace DeferredCallsTesting

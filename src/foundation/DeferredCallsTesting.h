#pragma once

// Test helpers of DeferredCalls.
namespace DeferredCallsTesting {

// Runs every call pending now at once instead of at its time, in key order;
// calls they schedule wait for the next run. How many ran.
int RunPending();

} // namespace DeferredCallsTesting

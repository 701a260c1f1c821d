#pragma once

#include <atomic>

namespace LetGoWorkers {

// The count behind Note and Count, for the module and its test helpers.
std::atomic<int>& Counter();

} // namespace LetGoWorkers

#pragma once

#include <functional>

namespace ProcessesWindowTesting {

// Runs at the start of every table change of the list update; a throw there
// fails that update. An empty function removes it.
void SetTableChangeProbe(std::function<void()> probe);

} // namespace ProcessesWindowTesting

#pragma once

#include <functional>

namespace SystemTicksTesting {
// Replaces the clock; an empty function brings the real one back.
void SetSource(std::function<double()> source);
} // namespace SystemTicksTesting

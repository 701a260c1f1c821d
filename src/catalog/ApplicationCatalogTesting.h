#pragma once

#include <QString>

#include <functional>

namespace ApplicationCatalogTesting {
// Back to the state at program start.
void Reset();
// None means the system's monotonic clock.
void SetActionClock(std::function<double()> clock);
} // namespace ApplicationCatalogTesting

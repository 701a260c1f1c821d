#pragma once

#include <QString>

#include <functional>

namespace ApplicationCatalogTesting {
// Back to the state at program start.
void Reset();
// None means the system's monotonic clock.
void SetActionClock(std::function<double()> clock);
// Receives the sentences meant for message boxes instead of showing them.
void SetActionMessageHook(std::function<void(const QString&)> hook);
// Tells whether the status menu is open; none asks the status menu.
void SetMenuTrackingProbe(std::function<bool()> probe);
} // namespace ApplicationCatalogTesting

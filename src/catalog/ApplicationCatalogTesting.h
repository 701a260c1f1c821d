#pragma once

#include "catalog/ApplicationEntry.h"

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
// Raised by 1 at every change of content and every workspace event.
qint64 Revision();
// Raised by 1 whenever UpdateConfigurationRevision sees another configuration.
quint64 ConfigRevision();
// The pairwise rule that ImportIdentitySet's keys stand for: items of one
// kind, the same identifier, the same path without its trailing "/".
bool ExactImportIdentity(const ApplicationEntryRef& a, const ApplicationEntryRef& b);
} // namespace ApplicationCatalogTesting

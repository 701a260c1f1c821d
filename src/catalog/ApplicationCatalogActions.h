#pragma once

#include "catalog/ApplicationEntry.h"

#include <QString>

#include <memory>

// The actions on a running application's entry ("reveal", "open", "hide",
// "show", "relaunch", "quit", "forcequit"). Empties the catalogue's last
// error first and leaves one sentence there on failure. Main thread only.
namespace ApplicationCatalog {

void PerformAction(const QString& action, const std::shared_ptr<ApplicationEntry>& entry, bool confirmed);

} // namespace ApplicationCatalog

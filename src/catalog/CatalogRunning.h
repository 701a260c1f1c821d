#pragma once

#include "catalog/ApplicationEntry.h"

#include <memory>

namespace Platform {
class RunningApplication;
}

namespace ApplicationCatalog {

// The running row of an application whose bundle file is already known (the
// canonical path of its entry).
ApplicationEntryRef EntryForRunningAt(const std::shared_ptr<Platform::RunningApplication>& application,
                                      const QString& file);

// "running:" + path + ":" + process id + ":" + launch token.
QString RunningStableID(const QString& path, qint64 processID, const QString& launchToken);

} // namespace ApplicationCatalog

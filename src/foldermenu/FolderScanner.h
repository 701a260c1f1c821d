#pragma once

#include "foldermenu/FolderScanRequest.h"

#include <QVariantMap>

#include <functional>

// The file-system work of a folder worker: resolves the pinned folder, then
// lists one level of a folder below it within 100 entries and 2 seconds, or
// verifies one chosen item. Always gives one result; touches no shared
// state, so it runs on any thread.
namespace FolderScanner {

inline constexpr int kEntryBudget = 100;
inline constexpr double kTimeBudgetSeconds = 2.0;

QVariantMap Run(const FolderScanRequest& request, const std::function<bool()>& isCancelled,
                const std::function<double()>& now);

} // namespace FolderScanner

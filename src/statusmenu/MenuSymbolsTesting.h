#pragma once

#include "catalog/ApplicationEntry.h"

#include <functional>

namespace MenuSymbolsTesting {
// Replaces the warning flags of running applications; none asks the process
// catalogue.
void SetWarningFlagsSource(std::function<qint64(const ApplicationEntry&)> source);
// How many warning badges are kept drawn.
int BadgeCacheCount();
} // namespace MenuSymbolsTesting

#pragma once

namespace TrayIconControllerTesting {
// Back to the state at program start.
void Reset();
// The number of previews kept.
int PreviewCount();
} // namespace TrayIconControllerTesting

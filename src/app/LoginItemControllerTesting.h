#pragma once

namespace LoginItemControllerTesting {
// Back to the state at program start.
void Reset();
} // namespace LoginItemControllerTesting

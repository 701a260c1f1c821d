#pragma once

namespace CoreWhiteLabelTesting {
// Deletes the checker and forgets the checks, as at program start.
void Reset();
} // namespace CoreWhiteLabelTesting

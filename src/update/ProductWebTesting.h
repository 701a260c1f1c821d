#pragma once

namespace ProductWebTesting {
// Deletes the checker and forgets the checks, as at program start.
void Reset();
} // namespace ProductWebTesting

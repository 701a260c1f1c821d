#pragma once

namespace CoreFileTypesTesting {
// Forgets the types, as before Initialize.
void Reset();
} // namespace CoreFileTypesTesting

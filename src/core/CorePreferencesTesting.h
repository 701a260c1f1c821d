#pragma once

namespace CorePreferencesTesting {
// Back to the state at program start: not loaded, no defaults.
void Reset();
} // namespace CorePreferencesTesting

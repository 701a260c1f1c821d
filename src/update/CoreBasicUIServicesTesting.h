#pragma once

namespace CoreBasicUIServicesTesting {
// Deletes the update checker, as at program start.
void Reset();
} // namespace CoreBasicUIServicesTesting

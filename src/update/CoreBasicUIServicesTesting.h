#pragma once

class LegacyUpdateEngine;

namespace CoreBasicUIServicesTesting {
// Deletes the update checker, as at program start.
void Reset();
// The update checker; null until start-up creates it, and for the whole run
// when update checks are not allowed.
LegacyUpdateEngine* UpdateChecker();
} // namespace CoreBasicUIServicesTesting

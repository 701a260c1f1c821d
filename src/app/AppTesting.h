#pragma once

namespace AppTesting {
// Back to the state after construction: no quit held, not closing, nothing
// pending, QuitWithoutSaving false, not watching the system.
void Reset();
} // namespace AppTesting

#pragma once

namespace StartupTesting {
// Back to the values at launch; a web timer is deleted.
void Reset();
} // namespace StartupTesting

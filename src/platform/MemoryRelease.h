#pragma once

namespace Platform {

// Hands memory the allocator keeps after frees back to the system, where the
// allocator can; otherwise does nothing. Takes a moment: call it after a
// burst of frees (a closed menu), not in a loop.
void ReturnFreedMemory();

} // namespace Platform

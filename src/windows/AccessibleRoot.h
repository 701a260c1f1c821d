#pragma once

namespace AccessibleRoot {

// The main loop introduces the program to screen readers as it starts; a
// window that waits for the user before that, such as a message at a failed
// start, calls this first so that a reader finds it.
void EnsureBeforeMainLoop();

} // namespace AccessibleRoot

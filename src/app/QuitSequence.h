#pragma once

// The last step of every quit. Main thread only.
namespace QuitSequence {

// Ends the home-folder access, closes every window (a base window that
// cancels is marked unchanged and asked once more), saves the preferences
// unless start-up failed, and releases the single-instance lock.
void PerformAlmostQuit();

} // namespace QuitSequence

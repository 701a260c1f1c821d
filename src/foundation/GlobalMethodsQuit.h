#pragma once

class ThreadBVK;

// What acts on the running program as a whole: the last step of every quit,
// the quit request, the agent mode and the stop of a worker thread. Main
// thread only.
namespace GlobalMethods {

// Ends the home-folder access, closes every window (a base window that
// cancels is marked unchanged and asked once more), saves the preferences
// unless start-up failed, and releases the single-instance lock.
void PerformAlmostQuit();

// Asks the application to quit through its ordinary quit path.
void ForceQuit();

// A tray program already keeps out of the task bar; nothing to change here.
void HideDockIcon();

// Stops a running thread; a paused or sleeping one is resumed first. A thread
// that waits or does not run is left alone. Does not wait for the end.
void KillExternalBVK(ThreadBVK& thread);

} // namespace GlobalMethods

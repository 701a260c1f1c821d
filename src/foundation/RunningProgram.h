#pragma once

class WorkerThread;

// What acts on the running program as a whole: the quit request, the agent
// mode and the stop of a worker thread. The last step of every quit is in
// app/QuitSequence.h. Main thread only.
namespace RunningProgram {

// Asks the application to quit through its ordinary quit path.
void ForceQuit();

// Stops a running thread; a paused or sleeping one is resumed first. A thread
// that waits or does not run is left alone. Does not wait for the end.
void KillExternal(WorkerThread& thread);

} // namespace RunningProgram

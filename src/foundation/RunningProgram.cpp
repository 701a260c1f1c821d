#include "foundation/RunningProgram.h"

#include "foundation/WorkerThread.h"

#include <QCoreApplication>
#include <QTimer>

namespace RunningProgram {

void ForceQuit()
{
    // Queued, so a request made before the event loop runs is not lost.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void KillExternal(WorkerThread& thread)
{
    switch (thread.ThreadState()) {
    case WorkerThread::States::Running:
        thread.Stop();
        break;
    case WorkerThread::States::Paused:
    case WorkerThread::States::Sleeping:
        thread.Resume();
        thread.Stop();
        break;
    case WorkerThread::States::Waiting:
    case WorkerThread::States::NotRunning:
        break;
    }
}

} // namespace RunningProgram

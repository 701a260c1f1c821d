#include "foundation/GlobalMethodsQuit.h"

#include "foundation/ThreadBVK.h"

#include <QCoreApplication>
#include <QTimer>

namespace GlobalMethods {

void ForceQuit()
{
    // Queued, so a request made before the event loop runs is not lost.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void KillExternalBVK(ThreadBVK& thread)
{
    switch (thread.ThreadState()) {
    case ThreadBVK::States::Running:
        thread.Stop();
        break;
    case ThreadBVK::States::Paused:
    case ThreadBVK::States::Sleeping:
        thread.Resume();
        thread.Stop();
        break;
    case ThreadBVK::States::Waiting:
    case ThreadBVK::States::NotRunning:
        break;
    }
}

} // namespace GlobalMethods

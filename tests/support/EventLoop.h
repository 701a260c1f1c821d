#pragma once

#include "foundation/DeferredCallsTesting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

namespace TestSupport {

// Turns the event loop until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Delivers what is posted and runs the deferred calls pending now, so that
// "nothing happened" is checked after them rather than after some time.
inline void RunPendingCalls()
{
    QCoreApplication::processEvents();
    DeferredCallsTesting::RunPending();
    QCoreApplication::processEvents();
}

// Turns the event loop for a fixed time.
inline void Spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

} // namespace TestSupport

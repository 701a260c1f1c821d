/*
 * Runs a task on its own thread that can pause or sleep until another thread wakes it. Start marks
 * the state as running and launches run, which calls Run through Event_Run and finally sets
 * NotRunning. PauseForReason and Sleep block the worker on mWake, while Resume and Stop, called
 * from elsewhere, end that wait. mState is read and written under mStateMutex, the mutex the wait
 * also uses.
 */
#include "foundation/ThreadBVK.h"

#include "platform/DebugLogSink.h"

#include <chrono>
#include <exception>

ThreadBVK::ThreadBVK(QObject* parent)
    : QThread(parent)
    , Fresh(true)
{
}

ThreadBVK::~ThreadBVK()
{
    Stop();
    wait();
}

void ThreadBVK::Start()
{
    QMutexLocker lock(&mStateMutex);
    if (isRunning()) {
        return;
    }
    // Set before the thread launches, because PauseForReason and Sleep refuse to act in any other
    // state.
    mState = States::Running;
    lock.unlock();
    start();
}

void ThreadBVK::Resume()
{
    QMutexLocker lock(&mStateMutex);
    if (mState == States::Paused || mState == States::Sleeping) {
        mState = States::Running;
        mWake.wakeAll();
    }
}

void ThreadBVK::Stop()
{
    QMutexLocker lock(&mStateMutex);
    // Raised under the mutex so that it cannot fall between a waiter's check of the flag and its
    // wait, which would lose the wake-up.
    requestInterruption();
    mWake.wakeAll();
}

bool ThreadBVK::IsStopRequested() const
{
    return isInterruptionRequested();
}

ThreadBVK::States ThreadBVK::ThreadState() const
{
    QMutexLocker lock(&mStateMutex);
    return mState;
}

void ThreadBVK::run()
{
    Event_Run();
    QMutexLocker lock(&mStateMutex);
    mState = States::NotRunning;
}

void ThreadBVK::Event_Run()
{
    Fresh = false;
    try {
        Run();
        Finished = true;
    } catch (const std::exception& error) {
        // An exception must not leave a QThread; the owner sees the thread
        // ended with Finished false.
        Platform::WriteDebugLog(QStringLiteral("A background task ended with an error: ")
                                + QString::fromUtf8(error.what()));
    } catch (...) {
        Platform::WriteDebugLog(QStringLiteral("A background task ended with an unknown error."));
    }
}

void ThreadBVK::RequestGUIUpdate(bool force)
{
    GUIUpdatePending = true;
    // A skipped update leaves GUIUpdatePending set. Only a forced or due call goes on to pause the
    // worker.
    if (!force && !Time2UpdateGUI()) {
        return;
    }
    // Taken before the pause, so time spent paused counts towards the next interval.
    GUILastUpdateMicroseconds = Microseconds();
    PauseForReason(kPauseReasonUpdate);
}

bool ThreadBVK::Time2UpdateGUI() const
{
    return Microseconds() > GUILastUpdateMicroseconds + kUpdateIntervalMicroseconds;
}

double ThreadBVK::Microseconds() const
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool ThreadBVK::PauseForReason(qint64 reason)
{
    QMutexLocker lock(&mStateMutex);
    // Only the running thread may pause itself; a call from any other thread
    // would block that thread instead.
    if (mState != States::Running || QThread::currentThread() != this) {
        lock.unlock();
        Platform::WriteDebugLog(
            QStringLiteral("A background task could not pause: it was not running, or another thread asked."));
        return false;
    }
    lock.unlock();
    Platform::WriteDebugLog(QStringLiteral("A background task paused for its window, reason ")
                            + QString::number(reason));
    lock.relock();
    PauseReason = reason;
    PauseReasonFinished = false;
    mState = States::Paused;
    // The loop guards against spurious wake-ups. With a stop already requested it does not wait at
    // all, yet the method still returns true, so the task has to check IsStopRequested itself.
    while (mState == States::Paused && !isInterruptionRequested()) {
        mWake.wait(&mStateMutex);
    }
    mState = States::Running;
    return true;
}

void ThreadBVK::Sleep(int ms)
{
    QMutexLocker lock(&mStateMutex);
    if (mState != States::Running || QThread::currentThread() != this) {
        return;
    }
    mState = States::Sleeping;
    QDeadlineTimer deadline(ms);
    // The deadline is fixed once, so a spurious wake-up does not lengthen the sleep.
    while (mState == States::Sleeping && !isInterruptionRequested() && !deadline.hasExpired()) {
        mWake.wait(&mStateMutex, deadline);
    }
    mState = States::Running;
}

void ThreadBVK::HandlePausedSpotlight(const QFileInfo& folder)
{
    // Only the first call resumes the worker; later ones do nothing while SpotlightBegan stays
    // set.
    if (SpotlightBegan) {
        return;
    }
    SpotlightBegan = true;
    PauseReasonFinished = true;
    Resume();
}

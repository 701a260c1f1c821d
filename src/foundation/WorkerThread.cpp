#include "foundation/WorkerThread.h"

#include "platform/DebugLogSink.h"

#include <chrono>
#include <exception>

WorkerThread::WorkerThread(QObject* parent)
    : QThread(parent)
    , Fresh(true)
{
}

WorkerThread::~WorkerThread()
{
    Stop();
    wait();
}

void WorkerThread::Start()
{
    QMutexLocker lock(&mStateMutex);
    if (isRunning()) {
        return;
    }
    mState = States::Running;
    lock.unlock();
    start();
}

void WorkerThread::Resume()
{
    QMutexLocker lock(&mStateMutex);
    if (mState == States::Paused || mState == States::Sleeping) {
        mState = States::Running;
        mWake.wakeAll();
    }
}

void WorkerThread::Stop()
{
    {
        QMutexLocker lock(&mStateMutex);
        requestInterruption();
        mWake.wakeAll();
    }
    emit StopRequested();
}

bool WorkerThread::IsStopRequested() const
{
    return isInterruptionRequested();
}

WorkerThread::States WorkerThread::ThreadState() const
{
    QMutexLocker lock(&mStateMutex);
    return mState;
}

void WorkerThread::run()
{
    Event_Run();
    QMutexLocker lock(&mStateMutex);
    mState = States::NotRunning;
}

void WorkerThread::Event_Run()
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

void WorkerThread::RequestGUIUpdate(bool force)
{
    GUIUpdatePending = true;
    if (!force && !Time2UpdateGUI()) {
        return;
    }
    GUILastUpdateMicroseconds = Microseconds();
    PauseForReason(kPauseReasonUpdate);
}

bool WorkerThread::Time2UpdateGUI() const
{
    return Microseconds() > GUILastUpdateMicroseconds + kUpdateIntervalMicroseconds;
}

double WorkerThread::Microseconds() const
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool WorkerThread::PauseForReason(qint64 reason)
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
    // Not under the lock: a direct connection may resume at once. A resume
    // that comes before the wait below ends the pause all the same.
    lock.unlock();
    emit PausedForReason(reason);
    lock.relock();
    while (mState == States::Paused && !isInterruptionRequested()) {
        mWake.wait(&mStateMutex);
    }
    mState = States::Running;
    return true;
}

void WorkerThread::Sleep(int ms)
{
    QMutexLocker lock(&mStateMutex);
    if (mState != States::Running || QThread::currentThread() != this) {
        return;
    }
    mState = States::Sleeping;
    QDeadlineTimer deadline(ms);
    while (mState == States::Sleeping && !isInterruptionRequested() && !deadline.hasExpired()) {
        mWake.wait(&mStateMutex, deadline);
    }
    mState = States::Running;
}

void WorkerThread::HandlePausedSearch(const QFileInfo& folder)
{
    if (SearchBegan) {
        return;
    }
    SearchBegan = true;
    PauseReasonFinished = true;
    Resume();
}

#include "foundation/WorkerThread.h"

#include "platform/DebugLogSink.h"

#include <chrono>
#include <exception>

WorkerThread::WorkerThread(QObject* parent)
    : QThread(parent)
    , Fresh(true)
{
    connect(this, &WorkerThread::PauseBegan, this, &WorkerThread::TellPause, Qt::QueuedConnection);
    // Not QThread::finished: that comes after the last lock the work takes,
    // so nothing the checker sees orders it before this object goes.
    connect(this, &WorkerThread::WorkEnded, this, &WorkerThread::TellEnd, Qt::QueuedConnection);
}

WorkerThread::~WorkerThread()
{
    StopAndWait();
}

void WorkerThread::Start()
{
    std::unique_lock lock(mStateMutex);
    if (isRunning()) {
        return;
    }
    mState = States::Running;
    lock.unlock();
    start();
}

void WorkerThread::Resume()
{
    std::lock_guard lock(mStateMutex);
    if (mState == States::Paused || mState == States::Sleeping) {
        mState = States::Running;
        mWake.notify_all();
    }
}

void WorkerThread::Stop()
{
    {
        std::lock_guard lock(mStateMutex);
        requestInterruption();
        mWake.notify_all();
    }
    emit StopRequested();
}

void WorkerThread::StopAndWait()
{
    Stop();
    wait();
    // The work's last unlock is behind us now: taking the lock shows the
    // checker that its writes come first (wait orders them inside Qt).
    std::lock_guard lock(mStateMutex);
}

bool WorkerThread::IsStopRequested() const
{
    return isInterruptionRequested();
}

WorkerThread::States WorkerThread::ThreadState() const
{
    std::lock_guard lock(mStateMutex);
    return mState;
}

void WorkerThread::run()
{
    Event_Run();
    {
        std::lock_guard lock(mStateMutex);
        mState = States::NotRunning;
    }
    emit WorkEnded(QPrivateSignal());
    // The emission reads this object; the lock orders that before its end.
    std::lock_guard lock(mStateMutex);
}

void WorkerThread::TellPause()
{
    qint64 reason = 0;
    {
        std::lock_guard lock(mStateMutex);
        if (mState != States::Paused || mToldPauses == mPauses) {
            return;
        }
        mToldPauses = mPauses;
        reason = PauseReason;
    }
    emit PausedForReason(reason);
}

void WorkerThread::TellEnd()
{
    {
        std::lock_guard lock(mStateMutex);
        if (mState != States::NotRunning) {
            return; // started again before this turn
        }
    }
    emit Ended();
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
    std::unique_lock lock(mStateMutex);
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
    lock.lock();
    PauseReason = reason;
    PauseReasonFinished = false;
    mState = States::Paused;
    ++mPauses;
    lock.unlock();
    emit PauseBegan(QPrivateSignal());
    lock.lock();
    // A resume or a stop that came first ends the pause all the same.
    mWake.wait(lock, [this] { return mState != States::Paused || isInterruptionRequested(); });
    mState = States::Running;
    return true;
}

void WorkerThread::Sleep(int ms)
{
    std::unique_lock lock(mStateMutex);
    if (mState != States::Running || QThread::currentThread() != this) {
        return;
    }
    mState = States::Sleeping;
    mWake.wait_for(lock, std::chrono::milliseconds(ms),
                   [this] { return mState != States::Sleeping || isInterruptionRequested(); });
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

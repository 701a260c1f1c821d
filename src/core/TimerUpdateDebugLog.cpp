/*
 * Collects log lines under a mutex and hands them on as one batch when a single-shot timer fires.
 * Queue stores the line, works out the delay and has Restart start the countdown on the timer's
 * own thread. Action then empties the list and emits it through DebugLog.
 */
#include "core/TimerUpdateDebugLog.h"

#include "core/DebugLog.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

TimerUpdateDebugLog::TimerUpdateDebugLog(QObject* parent)
    : QTimer(parent)
    , mClock([] {
        static const QElapsedTimer start = [] {
            QElapsedTimer clock;
            clock.start();
            return clock;
        }();
        return start.elapsed();
    })
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &TimerUpdateDebugLog::Action);
}

void TimerUpdateDebugLog::SetClock(std::function<qint64()> clock)
{
    QMutexLocker lock(&mMutex);
    mClock = std::move(clock);
}

void TimerUpdateDebugLog::Queue(const QString& line)
{
    int delay = kBurstDelayMs;
    {
        QMutexLocker lock(&mMutex);
        const qint64 now = mClock();
        if (mNewLines.isEmpty()) {
            // The longest wait counts from here; later lines of the same batch leave it unchanged.
            mFirstPendingMs = now;
        }
        mNewLines.append(line);
        if (mNewLines.size() > kMostPending) {
            mNewLines.removeFirst();
        }
        const qint64 leftOfLongestWait = mFirstPendingMs + kLongestWaitMs - now;
        // With the first line at 0 ms, a line at 300 leaves 700, cut to 100; one at 950 leaves 50;
        // one at 1200 gives 0 instead of a negative interval.
        delay = int(std::clamp<qint64>(leftOfLongestWait, 0, kBurstDelayMs));
        mDelayMs = delay;
    }
    Restart(delay);
}

void TimerUpdateDebugLog::Restart(int delayMs)
{
    if (QThread::currentThread() == thread()) {
        start(delayMs);
    } else {
        // A timer can only be restarted from its own thread.
        QMetaObject::invokeMethod(
            this, [this, delayMs] { start(delayMs); }, Qt::QueuedConnection);
    }
}

void TimerUpdateDebugLog::DropPending()
{
    QMutexLocker lock(&mMutex);
    mNewLines.clear();
}

QStringList TimerUpdateDebugLog::NewLines() const
{
    QMutexLocker lock(&mMutex);
    return mNewLines;
}

int TimerUpdateDebugLog::DelayForNextDelivery() const
{
    QMutexLocker lock(&mMutex);
    return mDelayMs;
}

void TimerUpdateDebugLog::Action()
{
    QStringList lines;
    {
        QMutexLocker lock(&mMutex);
        // The swap empties the queue in one step, and the signal goes out after unlocking, so a
        // slot that logs a line can take the mutex again.
        lines.swap(mNewLines);
    }
    if (lines.isEmpty()) {
        // DropPending does not stop the timer, so it can fire with nothing waiting.
        return;
    }
    // Without an open window the list already holds these lines for one
    // opened later.
    emit DebugLog::Instance().linesDelivered(lines);
}

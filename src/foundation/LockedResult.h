#pragma once

#include <QMutex>

#include <optional>
#include <utility>

// One result a worker thread hands to the main thread, under a lock of its
// own: the queued call that announces it only wakes the main thread, and the
// value is ordered by this lock alone, not by the event queue's locking
// inside Qt, which the thread sanitizer cannot see.
template <typename T>
class LockedResult {
public:
    LockedResult() = default;
    LockedResult(const LockedResult&) = delete;
    LockedResult& operator=(const LockedResult&) = delete;

    // The owner drops a result nobody took once the worker has ended; the
    // lock shows that order (QThread::wait keeps it inside Qt) to the checker.
    ~LockedResult()
    {
        QMutexLocker lock(&mLock);
        mValue.reset();
    }

    void Publish(T value)
    {
        QMutexLocker lock(&mLock);
        mValue = std::move(value);
    }

    // The published result once, then nothing.
    std::optional<T> Take()
    {
        QMutexLocker lock(&mLock);
        return std::exchange(mValue, std::nullopt);
    }

private:
    QMutex mLock;
    std::optional<T> mValue;
};

#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

// One named one-shot call on the main thread. Scheduling it again replaces
// the pending call; it can be cancelled. Its timer belongs to the
// application object, so nothing runs once that is gone.
class DeferredCall {
public:
    explicit DeferredCall(std::function<void()> call)
        : mCall(std::move(call))
    {
    }
    ~DeferredCall() { delete mTimer.data(); }
    DeferredCall(const DeferredCall&) = delete;
    DeferredCall& operator=(const DeferredCall&) = delete;

    void Schedule(int ms)
    {
        if (!mTimer) {
            if (!QCoreApplication::instance()) {
                return;
            }
            mTimer = new QTimer(QCoreApplication::instance());
            mTimer->setSingleShot(true);
            QObject::connect(mTimer, &QTimer::timeout, mTimer, [this] { mCall(); });
        }
        mTimer->start(ms);
    }

    void Cancel()
    {
        if (mTimer) {
            mTimer->stop();
        }
    }

    bool IsPending() const { return mTimer && mTimer->isActive(); }

private:
    std::function<void()> mCall;
    QPointer<QTimer> mTimer;
};

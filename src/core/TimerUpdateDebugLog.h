#pragma once

#include <QMutex>
#include <QStringList>
#include <QTimer>

#include <functional>

// Carries the lines logged since its last run to an open Debug Log window:
// 100 ms after the latest line of a burst, but never later than 1 s after
// the first line waiting, so a steady stream still arrives. Each line is
// handed over once.
namespace DebugLogging {
// The whole debug log, newest first, for a Debug Log window being filled:
// the lines waiting for delivery are in it and are not delivered again.
QStringList DebugLogForNewWindow();
} // namespace DebugLogging

class TimerUpdateDebugLog final : public QTimer {
    Q_OBJECT
public:
    static constexpr int kBurstDelayMs = 100;
    static constexpr int kLongestWaitMs = 1000;
    // Lines beyond it are dropped oldest first; the window shows fewer.
    static constexpr int kMostPending = 10000;

    explicit TimerUpdateDebugLog(QObject* parent = nullptr);

    // Milliseconds from any fixed start; tests put a clock of their own here.
    void SetClock(std::function<qint64()> clock);

    // Queues a line and restarts the countdown; callable from any thread.
    void Queue(const QString& line);

    // Forgets the waiting lines: a window that was just filled from the
    // whole log has them already. Callable from any thread.
    void DropPending();

    QStringList NewLines() const;

    // The countdown that Queue set, in milliseconds.
    int DelayForNextDelivery() const;

    void Action();

private:
    void Restart(int delayMs);

    mutable QMutex mMutex;
    QStringList mNewLines; // oldest first
    qint64 mFirstPendingMs = 0;
    int mDelayMs = kBurstDelayMs;
    std::function<qint64()> mClock;
};

#pragma once

#include <QMutex>
#include <QStringList>
#include <QTimer>

// Carries the lines logged since its last run to an open Debug Log window,
// 100 ms after the latest line of a burst.
class TimerUpdateDebugLog final : public QTimer {
    Q_OBJECT
public:
    explicit TimerUpdateDebugLog(QObject* parent = nullptr);

    // Queues a line and restarts the countdown; callable from any thread.
    void Queue(const QString& line);

    QStringList NewLines() const;

    void Action();

private:
    mutable QMutex mMutex;
    QStringList mNewLines;  // oldest first
};

#pragma once

#include <QPointer>
#include <QTimer>

class TimerWindowWaitNotFullScreenInterface;

// Finishes a close that had to wait for the window to leave full screen: ticks
// until the window is out, then asks it to close. Holds its window only weakly.
class TimerWindowWaitNotFullScreen : public QTimer {
    Q_OBJECT
public:
    explicit TimerWindowWaitNotFullScreen(QObject* parent = nullptr);

    TimerWindowWaitNotFullScreenInterface* xInterface() const;
    void SetxInterface(TimerWindowWaitNotFullScreenInterface* target);

    void StopTimer();

private:
    void Action();

    QPointer<QObject> mInterface;
};

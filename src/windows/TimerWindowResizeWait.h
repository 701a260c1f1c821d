#pragma once

#include "foundation/WindowDimensions.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

class TimerWindowResizeWaitInterface;
class WindowBase;

// Applies a wanted frame to its window, then polls until the window shows it
// (or the time limit passes) and reports that positioning is complete. Holds
// its window only weakly.
class TimerWindowResizeWait : public QTimer {
    Q_OBJECT
public:
    explicit TimerWindowResizeWait(QObject* parent = nullptr);

    // Null once the window is gone.
    TimerWindowResizeWaitInterface* xInterface() const;
    void SetxInterface(TimerWindowResizeWaitInterface* target);

    // Applies the fields that are not -1 (height, top, left, width) and starts
    // the wait; a call during a wait replaces the destination and restarts it.
    void BeginWaitForSize(WindowBase* window, WindowDimensions dims);
    void FinishUp();

    QDateTime StartedDateTime;
    WindowDimensions DestinationDimensions;
    // How long a wait may take before the window is shown as it stands.
    qint64 TimeLimitMs = 5000;

private:
    void Action();

    QPointer<QObject> mInterface;
};

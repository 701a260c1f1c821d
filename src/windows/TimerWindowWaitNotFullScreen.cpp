/*
 * Polls a window through its interface until it is no longer in full screen, then has it close.
 * WindowBase starts the timer when it refuses a close in full screen.
 */
#include "windows/TimerWindowWaitNotFullScreen.h"

#include "windows/TimerWindowWaitNotFullScreenInterface.h"

TimerWindowWaitNotFullScreen::TimerWindowWaitNotFullScreen(QObject* parent)
    : QTimer(parent)
{
    setInterval(1);
    connect(this, &QTimer::timeout, this, &TimerWindowWaitNotFullScreen::Action);
}

TimerWindowWaitNotFullScreenInterface* TimerWindowWaitNotFullScreen::xInterface() const
{
    return dynamic_cast<TimerWindowWaitNotFullScreenInterface*>(mInterface.data());
}

void TimerWindowWaitNotFullScreen::SetxInterface(TimerWindowWaitNotFullScreenInterface* target)
{
    mInterface = dynamic_cast<QObject*>(target);
}

void TimerWindowWaitNotFullScreen::Action()
{
    TimerWindowWaitNotFullScreenInterface* target = xInterface();
    // The window is gone or detached, so there is nothing left to close.
    if (!target) {
        stop();
        return;
    }
    if (!target->Interface_IsFullScreen()) {
        StopTimer();
    }
}

// Not a plain cancel: it also asks the window to close. To give up the wait without closing, call
// stop().
void TimerWindowWaitNotFullScreen::StopTimer()
{
    // Off before the close, so the close request it raises is not refused as
    // one that is still waiting.
    stop();
    if (TimerWindowWaitNotFullScreenInterface* target = xInterface()) {
        target->Interface_CloseAsFullScreenExited();
    }
}

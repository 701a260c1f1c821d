#pragma once

// How the not-full-screen timer asks its window and closes it.
class TimerWindowWaitNotFullScreenInterface {
public:
    virtual ~TimerWindowWaitNotFullScreenInterface() = default;
    virtual void Interface_CloseAsFullScreenExited() = 0;
    virtual bool Interface_IsFullScreen() = 0;
};

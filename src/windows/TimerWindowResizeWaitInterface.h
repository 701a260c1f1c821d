#pragma once

#include <QtGlobal>

// How the resize-wait timer reads and reports to the window it places.
class TimerWindowResizeWaitInterface {
public:
    virtual ~TimerWindowResizeWaitInterface() = default;
    virtual void Interface_PositioningComplete() = 0;
    virtual void Interface_GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height) = 0;
};

#pragma once

#include "controls/BusyWheel.h"

// The progress wheel the windows show while work goes on.
class ProgressWheel : public BusyWheel {
    Q_OBJECT
public:
    using BusyWheel::BusyWheel;
};

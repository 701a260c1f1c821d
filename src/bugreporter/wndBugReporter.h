#pragma once

#include "bugreporter/wndBugReporterHost.h"

// The window of a crash happening now: a fixed-size modal dialog without
// title-bar buttons, left only through the form's "Quit Now".
class wndBugReporter : public wndBugReporterHost {
    Q_OBJECT
public:
    explicit wndBugReporter(QWidget* parent = nullptr);
};

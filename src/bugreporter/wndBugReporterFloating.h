#pragma once

#include "bugreporter/wndBugReporterHost.h"

// The window of a crash log imported at launch: it floats above the
// windows of every program.
class wndBugReporterFloating : public wndBugReporterHost {
    Q_OBJECT
public:
    explicit wndBugReporterFloating(QWidget* parent = nullptr);
};

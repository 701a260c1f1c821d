#pragma once

#include "bugreporter/wndBugReporterHost.h"

// The window of a report that the user starts: a document window that can
// only grow.
class wndBugReporterInteractive : public wndBugReporterHost {
    Q_OBJECT
public:
    explicit wndBugReporterInteractive(QWidget* parent = nullptr);
};

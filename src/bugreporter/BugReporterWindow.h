#pragma once

#include "bugreporter/BugReporterWindowBase.h"

// The window of a crash happening now: a fixed-size modal dialog without
// title-bar buttons, left only through the form's "Quit Now".
class BugReporterWindow : public BugReporterWindowBase {
    Q_OBJECT
public:
    explicit BugReporterWindow(QWidget* parent = nullptr);
};

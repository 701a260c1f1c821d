#pragma once

#include "bugreporter/BugReporterWindowBase.h"

// The window of a crash log imported at launch: it floats above the
// windows of every program.
class FloatingBugReporterWindow : public BugReporterWindowBase {
    Q_OBJECT
public:
    explicit FloatingBugReporterWindow(QWidget* parent = nullptr);
};

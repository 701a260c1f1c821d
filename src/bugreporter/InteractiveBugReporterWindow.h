#pragma once

#include "bugreporter/BugReporterWindowBase.h"

// The window of a report that the user starts: a document window that can
// only grow.
class InteractiveBugReporterWindow : public BugReporterWindowBase {
    Q_OBJECT
public:
    explicit InteractiveBugReporterWindow(QWidget* parent = nullptr);
};

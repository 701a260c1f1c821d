#pragma once

#include "foundation/ThreadBVK.h"

#include <QString>

#include <functional>

// Builds the system report of one bug-report submission. It pauses once at
// the start so its owner can redraw, then, when ObtainProfile is set, builds
// the report and ends. The owner reads SystemProfileResult only once the
// thread has ended.
class ThreadSystemReport : public ThreadBVK {
    Q_OBJECT
public:
    using ThreadBVK::ThreadBVK;
    // The work reads this object's own fields: it must end before they go.
    ~ThreadSystemReport() override;

    // Set by the owner before Start.
    bool ObtainProfile = false;
    // Written by the thread before it ends; empty when no report was built
    // or building it failed.
    QString SystemProfileResult;

    // Builds the report; tests replace it. By default the detailed,
    // silent and anonymous report.
    std::function<QString()> ProfileSource;

protected:
    void Run() override;
};

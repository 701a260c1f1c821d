#pragma once

#include <QTimer>

#include <functional>

// The deadline of one whole request on the request clock: it passes once,
// the given time after it was made, however much or little the server sends
// meanwhile. Tests put a clock of their own in place and move it
// (RequestDeadlineTesting.h). Main thread only.
class RequestDeadline {
public:
    RequestDeadline(int seconds, std::function<void()> passed);
    ~RequestDeadline();
    RequestDeadline(const RequestDeadline&) = delete;
    RequestDeadline& operator=(const RequestDeadline&) = delete;

    // Milliseconds on the request clock, from an arbitrary start.
    static qint64 Now();

    // Runs the handler when the deadline has passed (it may destroy the
    // deadline), else waits for the rest of the time.
    void Check();

private:
    qint64 mEnd;
    std::function<void()> mPassed;
    QTimer mTimer;
};

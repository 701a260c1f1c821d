#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>

struct sockaddr;

namespace Platform::Linux {

// A non-blocking stream socket whose every wait ends at one deadline, for
// talking to a peer that may never answer.
class DeadlineSocket {
public:
    using Clock = std::chrono::steady_clock;
    enum class Step { Done, TimedOut, Failed };
    enum class Reach { Connected, Refused, Busy };

    explicit DeadlineSocket(Clock::time_point deadline);
    DeadlineSocket(const DeadlineSocket&) = delete;
    DeadlineSocket& operator=(const DeadlineSocket&) = delete;
    ~DeadlineSocket();

    // Busy: the listener takes no connection now (its queue is full), or
    // the connect did not end before the deadline.
    Reach Connect(const sockaddr* address, unsigned length);
    Step Send(const QByteArray& data);
    // Reads until done(received) holds; Failed once `most` bytes came
    // without it, or when the peer closed.
    Step ReceiveUntil(QByteArray& received, qsizetype most, const std::function<bool(const QByteArray&)>& done);

private:
    Step WaitFor(short events);

    Clock::time_point mDeadline;
    int mFd = -1;
};

} // namespace Platform::Linux

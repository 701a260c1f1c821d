/*
 * Connects, sends and receives on a non-blocking socket and leaves the waiting to WaitFor, which
 * polls no longer than the time left. The deadline is fixed at construction and shared, so time
 * spent connecting is missing from later steps. Connect has to come first, as it makes the socket.
 */
#include "platform/linux/DeadlineSocket.h"

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

int MillisecondsLeft(DeadlineSocket::Clock::time_point deadline)
{
    // Rounded up: 0.4 ms left polls for 1 ms instead of timing out early. A passed deadline gives
    // 0, since poll takes a negative time as no limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - DeadlineSocket::Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

DeadlineSocket::DeadlineSocket(Clock::time_point deadline)
    : mDeadline(deadline)
{
}

DeadlineSocket::~DeadlineSocket()
{
    if (mFd >= 0) {
        ::close(mFd);
    }
}

// Ready for the events, or hung up: the next read or write tells which.
DeadlineSocket::Step DeadlineSocket::WaitFor(short events)
{
    for (;;) {
        // Worked out anew on each turn, so a poll cut short by a signal goes on with the remaining
        // time only.
        const int left = MillisecondsLeft(mDeadline);
        if (left <= 0) {
            return Step::TimedOut;
        }
        pollfd entry{mFd, events, 0};
        const int ready = ::poll(&entry, 1, left);
        if (ready > 0) {
            return Step::Done;
        }
        if (ready < 0 && errno != EINTR) {
            return Step::Failed;
        }
    }
}

DeadlineSocket::Reach DeadlineSocket::Connect(const sockaddr* address, unsigned length)
{
    // Made on the first call and kept, so later addresses have to be of the same family.
    if (mFd < 0) {
        mFd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    }
    if (mFd < 0) {
        return Reach::Refused;
    }
    if (::connect(mFd, address, static_cast<socklen_t>(length)) == 0) {
        return Reach::Connected;
    }
    // No connect is under way here, so there is nothing to poll for.
    if (errno == EAGAIN) {
        return Reach::Busy;
    }
    if (errno != EINPROGRESS && errno != EINTR) {
        return Reach::Refused;
    }
    if (WaitFor(POLLOUT) != Step::Done) {
        return Reach::Busy;
    }
    // A failed connect makes the socket writable too; SO_ERROR tells the two apart.
    int failure = 0;
    socklen_t size = sizeof(failure);
    if (::getsockopt(mFd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) {
        return Reach::Refused;
    }
    return Reach::Connected;
}

DeadlineSocket::Step DeadlineSocket::Send(const QByteArray& data)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        // May take only a part: after 60 of 100 bytes the next turn sends 40. MSG_NOSIGNAL turns a
        // closed peer into an error instead of SIGPIPE.
        const ssize_t count = ::send(mFd, data.constData() + sent, static_cast<size_t>(data.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const Step waited = WaitFor(POLLOUT); waited != Step::Done) {
                return waited;
            }
        } else {
            return Step::Failed;
        }
    }
    return Step::Done;
}

DeadlineSocket::Step DeadlineSocket::ReceiveUntil(QByteArray& received, qsizetype most,
                                                  const std::function<bool(const QByteArray&)>& done)
{
    char buffer[256];
    // Tested before the first read, so bytes already in received can be enough.
    while (!done(received)) {
        if (received.size() >= most) {
            return Step::Failed;
        }
        // With most at 300 and 256 bytes present, 44 are read.
        const auto room = static_cast<size_t>(qMin<qsizetype>(sizeof(buffer), most - received.size()));
        const ssize_t count = ::recv(mFd, buffer, room, MSG_DONTWAIT);
        if (count > 0) {
            received.append(buffer, count);
        } else if (count == 0) {
            return Step::Failed; // closed
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return Step::Failed;
        } else if (const Step waited = WaitFor(POLLIN); waited != Step::Done) {
            return waited;
        }
    }
    return Step::Done;
}

} // namespace Platform::Linux

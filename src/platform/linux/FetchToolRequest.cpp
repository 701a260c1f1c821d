#include "platform/linux/FetchToolRequest.h"

#include <QSocketNotifier>

#include <cerrno>

#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace Platform::Linux {

namespace {

// Read per wake-up, so a fast helper cannot keep the event loop to itself.
constexpr qsizetype kReadPerWakeUp = 512 * 1024;

// The error numbers of the program's HTTP client for these ends.
constexpr qint64 kEndedWithoutAnswer = 99; // QNetworkReply::UnknownNetworkError

void CloseFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

FetchToolRequest::FetchToolRequest(pid_t pid, int pidfd, int input, int output, QByteArray inputBytes,
                                   WebRequestHandlers handlers)
    : mPid(pid)
    , mPidfd(pidfd)
    , mInput(input)
    , mOutput(output)
    , mInputBytes(std::move(inputBytes))
    , mHandlers(std::move(handlers))
{
    mOutputNotifier = std::make_unique<QSocketNotifier>(mOutput, QSocketNotifier::Read);
    QObject::connect(mOutputNotifier.get(), &QSocketNotifier::activated, mOutputNotifier.get(),
                     [this] { ReadOutput(); });
    mInputNotifier = std::make_unique<QSocketNotifier>(mInput, QSocketNotifier::Write);
    QObject::connect(mInputNotifier.get(), &QSocketNotifier::activated, mInputNotifier.get(), [this] { WriteInput(); });
}

FetchToolRequest::~FetchToolRequest()
{
    *mAlive = false;
    StopHelper();
}

void FetchToolRequest::WriteInput()
{
    while (mWritten < mInputBytes.size()) {
        const ssize_t sent = ::send(mInput, mInputBytes.constData() + mWritten, size_t(mInputBytes.size() - mWritten),
                                    MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return; // the rest when the helper has read some
        }
        if (sent <= 0) {
            break; // the helper is gone; its output says why
        }
        mWritten += sent;
    }
    // All of it, or nothing more can go: the end of input lets the helper start.
    mInputNotifier.reset();
    CloseFd(mInput);
    mInputBytes.clear();
}

void FetchToolRequest::ReadOutput()
{
    QByteArray bytes;
    char buffer[65536];
    bool ended = false;
    while (bytes.size() < kReadPerWakeUp) {
        const ssize_t got = ::read(mOutput, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break; // EAGAIN: the rest at the next wake-up
        }
        if (got == 0) {
            ended = true;
            break;
        }
        bytes.append(buffer, got);
    }
    const std::shared_ptr<bool> alive = mAlive;
    for (const FetchToolRecord& record : mParser.Feed(bytes)) {
        if (!Deliver(record) || !*alive) {
            return;
        }
    }
    if (ended && !mEnded) {
        End({WebRequestEnd::Kind::Failed, kEndedWithoutAnswer,
             QStringLiteral("The web request ended without an answer.")});
    }
}

bool FetchToolRequest::Deliver(const FetchToolRecord& record)
{
    if (mEnded) {
        return false;
    }
    using Kind = FetchToolRecord::Kind;
    switch (record.What) {
    case Kind::Headers:
        if (mHandlers.Headers) {
            mHandlers.Headers(int(record.First), record.Second);
        }
        return true;
    case Kind::Realm:
        if (mHandlers.AuthenticationAsked) {
            mHandlers.AuthenticationAsked(record.Text);
        }
        return true;
    case Kind::Sent:
        if (mHandlers.Sent) {
            mHandlers.Sent(record.First, record.Second);
        }
        return true;
    case Kind::Data:
        if (mHandlers.Data) {
            mHandlers.Data(record.Bytes);
        }
        return true;
    case Kind::Done:
        End({WebRequestEnd::Kind::Answered, 0, QString()});
        return false;
    case Kind::TooLarge:
        End({WebRequestEnd::Kind::TooLarge, 0, QString()});
        return false;
    case Kind::Error:
        End({WebRequestEnd::Kind::Failed, record.First, record.Text});
        return false;
    case Kind::Malformed:
        End({WebRequestEnd::Kind::Failed, kEndedWithoutAnswer,
             QStringLiteral("The web request ended without a readable answer.")});
        return false;
    }
    return false;
}

void FetchToolRequest::End(const WebRequestEnd& end)
{
    mEnded = true;
    StopHelper();
    if (mHandlers.Ended) {
        // The handler may destroy this request: nothing of it is touched after.
        const auto ended = std::move(mHandlers.Ended);
        ended(end);
    }
}

void FetchToolRequest::StopHelper()
{
    mInputNotifier.reset();
    mOutputNotifier.reset();
    CloseFd(mInput);
    CloseFd(mOutput);
    if (mPid <= 0) {
        return;
    }
    // Whatever it still does is no longer wanted; a helper that has ended is
    // only reaped.
    if (mPidfd >= 0) {
        ::syscall(SYS_pidfd_send_signal, mPidfd, SIGKILL, nullptr, 0);
    } else {
        ::kill(mPid, SIGKILL);
    }
    siginfo_t info{};
    int result = -1;
    do {
        result = mPidfd >= 0 ? ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(mPidfd), &info, WEXITED)
                             : ::waitid(P_PID, static_cast<id_t>(mPid), &info, WEXITED);
    } while (result != 0 && errno == EINTR);
    CloseFd(mPidfd);
    mPid = 0;
}

} // namespace Platform::Linux

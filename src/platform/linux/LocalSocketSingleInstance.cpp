/*
 * Keeps one running copy per folder and turns a later launch into a request to the first. Register
 * tries to reach a running copy over a local socket; if that fails it takes the lock file, clears
 * away an old socket and listens. From then on the event loop takes over: the listener's notifier
 * calls AcceptPending, which passes connections of the same user to Serve, and a proper request
 * ends in the stored callback. The lock is taken before the socket is made and released after it
 * is removed, because holding it is what entitles a copy to delete the socket file.
 */
#include "platform/linux/LocalSocketSingleInstance.h"

#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// One budget for connecting and sending together, since ForwardReopen starts a single clock for
// both; the reply has its own.
constexpr int kConnectWaitMs = 1000;
constexpr int kReplyWaitMs = 2000;
// Covers a whole exchange: Serve starts it once, and arriving bytes do not extend it.
constexpr int kPeerTimeoutMs = 2000;
constexpr int kLockWaitMs = 5000;
constexpr int kBacklog = 16;
// The newline tells Serve that the request is complete.
const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");
const QByteArray kReply = QByteArrayLiteral("ok\n");

// Whether the other end of a connected local socket runs as this user.
bool PeerIsSameUser(qintptr descriptor)
{
    // The kernel supplies these credentials, so nothing the peer sends can alter them. A failed
    // query counts as a different user.
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::geteuid();
}

QString SystemError(const QString& what, int error)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

bool SocketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    // Room must remain for the terminating zero, which the cleared structure already holds: a
    // 108-byte sun_path takes at most 107 bytes of path.
    if (name.size() >= qsizetype(sizeof(address.sun_path))) {
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Waits for the descriptor to be ready as asked, at most the time left.
bool WaitReady(int descriptor, short events, const QElapsedTimer& clock, int limitMs)
{
    for (;;) {
        // Worked out anew on each round, so interrupting signals cannot stretch the limit. With
        // 1000 ms allowed and 400 gone, poll waits 600; once the time is up it polls with 0 and
        // still notices a descriptor that is ready.
        const int left = int(std::max<qint64>(0, limitMs - clock.elapsed()));
        pollfd ready{descriptor, events, 0};
        const int got = ::poll(&ready, 1, left);
        // Also true for a hang-up or an error on the descriptor; the send or recv that follows
        // finds out which.
        if (got > 0) {
            return true;
        }
        if (got == 0 || errno != EINTR) {
            return false;
        }
    }
}

} // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(const QString& folder)
    : mFolder(folder.isEmpty() ? DefaultFolder() : folder)
{
}

LocalSocketSingleInstance::~LocalSocketSingleInstance()
{
    Close();
}

// Without a runtime folder the user id keeps users apart under the shared temporary folder: user
// 1000 gets "runtime-1000" there.
QString LocalSocketSingleInstance::DefaultFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        runtime = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::geteuid());
    }
    return runtime + QLatin1Char('/') + ProductIdentity::BundleIdentifier();
}

QString LocalSocketSingleInstance::SocketPath() const
{
    return mFolder + QStringLiteral("/instance");
}

// Makes the folder private to this user before any lock or socket goes into it. The parents are
// made with ordinary permissions, the last folder with 0700. One that already exists is accepted,
// but has to pass the checks below.
bool LocalSocketSingleInstance::PrepareFolder(QString& error) const
{
    const QByteArray path = QFile::encodeName(mFolder);
    if (!QDir().mkpath(QFileInfo(mFolder).path())) {
        error = QStringLiteral("cannot make ") + QFileInfo(mFolder).path();
        return false;
    }
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        error = SystemError(QStringLiteral("cannot make ") + mFolder, errno);
        return false;
    }
    struct stat info = {};
    // lstat does not follow a link, so a link in the folder's place shows up as one and is
    // refused.
    if (::lstat(path.constData(), &info) != 0) {
        error = SystemError(QStringLiteral("cannot read ") + mFolder, errno);
        return false;
    }
    // A link or another user's folder could hand the socket to someone else.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        error = mFolder + QStringLiteral(" is not a folder of this user");
        return false;
    }
    // Tests for group and other access: 0755 leaves 055 and is tightened, 0700 leaves 0 and stays
    // as it is.
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        error = SystemError(QStringLiteral("cannot make ") + mFolder + QStringLiteral(" private"), errno);
        return false;
    }
    return true;
}

// First means this copy listens and should go on; Forwarded means another copy runs and this one
// should leave; Failed comes with a reason in error.
SingleInstance::Claim LocalSocketSingleInstance::Register(std::function<void()> onReopen, QString& error)
{
    // Already listening: a repeated call just replaces the callback.
    if (mListener >= 0) {
        mOnReopen = std::move(onReopen);
        return Claim::First;
    }
    if (!PrepareFolder(error)) {
        return Claim::Failed;
    }
    // Asked before the lock is tried, so the usual second launch does not sit out the lock's wait.
    if (ForwardReopen()) {
        return Claim::Forwarded;
    }
    // The first copy holds the lock as long as it runs; a lock left by a
    // copy that died is taken over.
    auto lock = std::make_unique<QLockFile>(mFolder + QStringLiteral("/instance.lock"));
    // Zero turns off expiry by age, which would otherwise let a long-running copy's lock be taken;
    // a lock whose process is gone still counts as stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(kLockWaitMs)) {
        if (lock->error() == QLockFile::LockFailedError) {
            // A running copy holds it; it may have been starting up at the
            // same moment, so ask it again. Either way this launch leaves.
            ForwardReopen();
            return Claim::Forwarded;
        }
        error = QStringLiteral("the instance lock in ") + mFolder + QStringLiteral(" cannot be made");
        return Claim::Failed;
    }
    // Kept before Listen runs, since Listen deletes whatever socket file it finds.
    mLock = std::move(lock);
    if (!Listen(error)) {
        mLock.reset();
        return Claim::Failed;
    }
    // Setting this after Listen loses no request: connections are accepted from the event loop,
    // which gets its turn after this returns.
    mOnReopen = std::move(onReopen);
    return Claim::First;
}

// The caller must hold the instance lock. On failure the descriptor is closed and mListener stays
// unset.
bool LocalSocketSingleInstance::Listen(QString& error)
{
    const QByteArray path = QFile::encodeName(SocketPath());
    struct sockaddr_un address = {};
    if (!SocketAddress(SocketPath(), address)) {
        error = QStringLiteral("the path ") + SocketPath() + QStringLiteral(" is too long for a socket");
        return false;
    }
    // Non-blocking, because AcceptPending accepts until nothing is left and would otherwise hang
    // on the last call.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        error = SystemError(QStringLiteral("cannot make a socket"), errno);
        return false;
    }
    // Nobody else holds the lock: what is left is a dead copy's socket.
    ::unlink(path.constData());
    // The mode is set between bind and listen: until listen succeeds connections are refused, so
    // none gets in under the wider default mode.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(path.constData(), 0600) != 0 || ::listen(listener, kBacklog) != 0) {
        error = SystemError(QStringLiteral("cannot listen on ") + SocketPath(), errno);
        ::close(listener);
        ::unlink(path.constData());
        return false;
    }
    mListener = listener;
    mNotifier = new QSocketNotifier(qintptr(listener), QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, [this] { AcceptPending(); });
    return true;
}

// Can be called repeatedly. The socket file is removed only if this object was listening, so a
// copy that merely forwarded its launch leaves the running copy's socket alone.
void LocalSocketSingleInstance::StopListening()
{
    // The notifier goes before the descriptor it watches is closed.
    delete mNotifier;
    mNotifier = nullptr;
    mAcceptPaused = false;
    if (mListener >= 0) {
        ::close(mListener);
        mListener = -1;
        ::unlink(QFile::encodeName(SocketPath()).constData());
    }
}

// True means that a copy is taken to be running, not that it confirmed the request: a full backlog
// or a missing reply also gives true. False lets Register go on to the lock.
bool LocalSocketSingleInstance::ForwardReopen() const
{
    sockaddr_un address{};
    if (!SocketAddress(SocketPath(), address)) {
        return false;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // A full backlog refuses at once (EAGAIN): a copy that is too busy to
    // accept still runs, and a second copy must not start beside it.
    bool connected = false;
    while (!connected) {
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            connected = true;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN && clock.elapsed() < kConnectWaitMs) {
            ::usleep(10000);
        } else {
            const bool busy = errno == EAGAIN;
            ::close(socket);
            // Refused or missing means no copy runs.
            return busy;
        }
    }
    if (!PeerIsSameUser(socket)) {
        ::close(socket);
        return false;
    }
    qsizetype sent = 0;
    while (sent < kReopenRequest.size() && WaitReady(socket, POLLOUT, clock, kConnectWaitMs)) {
        const ssize_t wrote = ::send(socket, kReopenRequest.constData() + sent, size_t(kReopenRequest.size() - sent),
                                     MSG_NOSIGNAL);
        if (wrote < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        // An interrupted or refused write returns -1 and counts as nothing sent; the loop then
        // waits and tries the same bytes again.
        sent += std::max<ssize_t>(wrote, 0);
    }
    // The answer tells that the request arrived before this copy leaves.
    QElapsedTimer reply;
    reply.start();
    // Only the arrival matters; the content of the reply is not examined. A peer that closes
    // without replying ends the wait early too.
    if (WaitReady(socket, POLLIN, reply, kReplyWaitMs)) {
        char answer[16];
        [[maybe_unused]] const ssize_t got = ::recv(socket, answer, sizeof(answer), 0);
    }
    ::close(socket);
    return true;
}

void LocalSocketSingleInstance::AcceptPending()
{
    // One notification may stand for several waiting launches, so the loop runs until accept4
    // reports EAGAIN.
    while (mListener >= 0 && !mAcceptPaused) {
        const int descriptor = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            const int failure = errno;
            if (failure == EINTR || failure == ECONNABORTED) {
                continue;
            }
            if (failure == EAGAIN || failure == EWOULDBLOCK) {
                return;
            }
            // Out of descriptors or memory: the launch waits in the backlog;
            // the notifier would fire at once again, so rest a moment.
            Platform::WriteDebugLog(
                SystemError(QStringLiteral("Vantrel could not take a later launch's request"), failure));
            mAcceptPaused = true;
            mNotifier->setEnabled(false);
            QTimer::singleShot(kAcceptRetryMs, this, [this] {
                // StopListening may have run during the pause. It clears both the flag and the
                // notifier, and the late timer then does nothing.
                if (mAcceptPaused && mNotifier) {
                    mAcceptPaused = false;
                    mNotifier->setEnabled(true);
                    AcceptPending();
                }
            });
            return;
        }
        if (!PeerIsSameUser(descriptor)) {
            ::close(descriptor);
            continue;
        }
        Serve(descriptor);
    }
}

// Handles one connection without blocking: collects bytes until a newline, replies if they form
// the reopen request, then closes. Running out of time, an overlong request, a hang-up or a read
// error ends it without the callback.
void LocalSocketSingleInstance::Serve(int descriptor)
{
    struct Peer {
        int Descriptor = -1;
        QByteArray Request;
    };
    // Shared by the two handlers below, so the descriptor's state lasts until the notifier and its
    // connections are gone.
    auto peer = std::make_shared<Peer>();
    peer->Descriptor = descriptor;
    // The notifier stands for the peer: the descriptor is closed when it
    // goes, at the end of the exchange or with this object.
    auto* notifier = new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Read, this);
    connect(notifier, &QObject::destroyed, [peer] {
        if (peer->Descriptor >= 0) {
            ::close(peer->Descriptor);
            peer->Descriptor = -1;
        }
    });
    const auto end = [notifier] {
        // Disabled at once because deleteLater waits for the event loop, and a readable descriptor
        // would fire again before then.
        notifier->setEnabled(false);
        notifier->deleteLater();
    };
    QTimer::singleShot(kPeerTimeoutMs, notifier, end);
    connect(notifier, &QSocketNotifier::activated, this, [this, peer, end] {
        if (peer->Descriptor < 0) {
            return;
        }
        char bytes[kMaxRequestBytes + 1];
        // Reads at most one byte past the limit over all rounds. That extra byte is how a request
        // that is too long shows; shorter ones without a newline wait for more.
        const ssize_t got = ::recv(peer->Descriptor, bytes, size_t(kMaxRequestBytes + 1 - peer->Request.size()), 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        }
        if (got <= 0) {
            end();
            return;
        }
        peer->Request.append(bytes, qsizetype(got));
        if (!peer->Request.contains('\n')) {
            if (peer->Request.size() > kMaxRequestBytes) {
                end();
            }
            return;
        }
        // Has to match exactly: "reopen\n" with anything after it is closed without a reply.
        const bool reopen = peer->Request == kReopenRequest;
        if (reopen) {
            ::send(peer->Descriptor, kReply.constData(), size_t(kReply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        // The reply and the end of the exchange come before the callback, so the waiting launch
        // can leave however long the callback takes.
        end();
        if (reopen && mOnReopen) {
            mOnReopen();
        }
    });
}

void LocalSocketSingleInstance::Close()
{
    StopListening();
    mOnReopen = nullptr;
    // Released last, so a later launch finds no socket left behind.
    mLock.reset();
}

} // namespace Platform::Linux

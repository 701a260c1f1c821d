#include "platform/linux/LocalSocketSingleInstance.h"

#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

constexpr int kConnectWaitMs = 1000;
constexpr int kReplyWaitMs = 2000;
constexpr int kPeerTimeoutMs = 2000;
constexpr int kLockWaitMs = 5000;
constexpr int kBacklog = 16;
const QByteArray kReopenRequest = QByteArrayLiteral("reopen\n");
const QByteArray kReply = QByteArrayLiteral("ok\n");

// Whether the other end of a connected local socket runs as this user.
bool PeerIsSameUser(qintptr descriptor)
{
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

} // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(const QString& folder)
    : mFolder(folder.isEmpty() ? DefaultFolder() : folder)
{
}

LocalSocketSingleInstance::~LocalSocketSingleInstance()
{
    Close();
}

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
    if (::lstat(path.constData(), &info) != 0) {
        error = SystemError(QStringLiteral("cannot read ") + mFolder, errno);
        return false;
    }
    // A link or another user's folder could hand the socket to someone else.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        error = mFolder + QStringLiteral(" is not a folder of this user");
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        error = SystemError(QStringLiteral("cannot make ") + mFolder + QStringLiteral(" private"), errno);
        return false;
    }
    return true;
}

SingleInstance::Claim LocalSocketSingleInstance::Register(std::function<void()> onReopen, QString& error)
{
    if (mListener >= 0) {
        mOnReopen = std::move(onReopen);
        return Claim::First;
    }
    if (!PrepareFolder(error)) {
        return Claim::Failed;
    }
    if (ForwardReopen()) {
        return Claim::Forwarded;
    }
    // The first copy holds the lock as long as it runs; a lock left by a
    // copy that died is taken over.
    auto lock = std::make_unique<QLockFile>(mFolder + QStringLiteral("/instance.lock"));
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
    mLock = std::move(lock);
    if (!Listen(error)) {
        mLock.reset();
        return Claim::Failed;
    }
    mOnReopen = std::move(onReopen);
    return Claim::First;
}

bool LocalSocketSingleInstance::Listen(QString& error)
{
    const QByteArray path = QFile::encodeName(SocketPath());
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        error = QStringLiteral("the path ") + SocketPath() + QStringLiteral(" is too long for a socket");
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        error = SystemError(QStringLiteral("cannot make a socket"), errno);
        return false;
    }
    // Nobody else holds the lock: what is left is a dead copy's socket.
    ::unlink(path.constData());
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

void LocalSocketSingleInstance::StopListening()
{
    delete mNotifier;
    mNotifier = nullptr;
    mAcceptPaused = false;
    if (mListener >= 0) {
        ::close(mListener);
        mListener = -1;
        ::unlink(QFile::encodeName(SocketPath()).constData());
    }
}

bool LocalSocketSingleInstance::ForwardReopen() const
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(kConnectWaitMs)) {
        // Refused or missing means no copy runs; a copy that is too busy to
        // accept still runs, and a second copy must not start beside it.
        return socket.error() == QLocalSocket::SocketTimeoutError;
    }
    if (!PeerIsSameUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(kReopenRequest);
    socket.waitForBytesWritten(kConnectWaitMs);
    // The answer tells that the request arrived before this copy leaves.
    socket.waitForReadyRead(kReplyWaitMs);
    socket.disconnectFromServer();
    return true;
}

void LocalSocketSingleInstance::AcceptPending()
{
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
        auto* peer = new QLocalSocket(this);
        if (!peer->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            delete peer;
            ::close(descriptor);
            continue;
        }
        Serve(peer);
    }
}

void LocalSocketSingleInstance::Serve(QLocalSocket* peer)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, buffer] {
        buffer->append(peer->read(kMaxRequestBytes + 1 - buffer->size()));
        if (!buffer->contains('\n')) {
            if (buffer->size() > kMaxRequestBytes) {
                peer->abort();
            }
            return;
        }
        const bool reopen = *buffer == kReopenRequest;
        buffer->clear();
        if (!reopen) {
            peer->abort();
            return;
        }
        peer->write(kReply);
        peer->flush();
        peer->disconnectFromServer();
        if (mOnReopen) {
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

#include "platform/linux/LocalSocketSingleInstance.h"

#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

constexpr int kConnectWaitMs = 1000;
constexpr int kReplyWaitMs = 2000;
constexpr int kPeerTimeoutMs = 2000;
constexpr int kLockWaitMs = 5000;
constexpr int kListenWatchMs = 1000;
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
    if (mServer) {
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
    mListenWatch = new QTimer(this);
    connect(mListenWatch, &QTimer::timeout, this, [this] { KeepListening(); });
    mListenWatch->start(kListenWatchMs);
    return Claim::First;
}

bool LocalSocketSingleInstance::Listen(QString& error)
{
    // Nobody else holds the lock: what is left is a dead copy's socket.
    QLocalServer::removeServer(SocketPath());
    auto server = std::make_unique<QLocalServer>();
    server->setParent(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(SocketPath())) {
        error = QStringLiteral("cannot listen on ") + SocketPath() + QStringLiteral(": ") + server->errorString();
        return false;
    }
    mServer = std::move(server);
    connect(mServer.get(), &QLocalServer::newConnection, this, [this] { AcceptPending(); });
    return true;
}

void LocalSocketSingleInstance::KeepListening()
{
    if (!mServer || mServer->isListening()) {
        return;
    }
    const QString reason = mServer->errorString();
    mServer->disconnect(this);
    mServer.reset();
    QString error;
    if (Listen(error)) {
        Platform::WriteDebugLog(QStringLiteral("Vantrel listens again for later launches; the socket had closed: ")
                                + reason);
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
    while (mServer && mServer->hasPendingConnections()) {
        QLocalSocket* peer = mServer->nextPendingConnection();
        if (!peer) {
            return;
        }
        if (!PeerIsSameUser(peer->socketDescriptor())) {
            peer->abort();
            peer->deleteLater();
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
    delete mListenWatch;
    mListenWatch = nullptr;
    if (mServer) {
        mServer->disconnect(this);
        mServer->close();
        QLocalServer::removeServer(SocketPath());
        mServer.reset();
    }
    mOnReopen = nullptr;
    // Released last, so a later launch finds no socket left behind.
    mLock.reset();
}

} // namespace Platform::Linux

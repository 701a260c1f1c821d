#include "platform/linux/LocalSocketSingleInstance.h"

#include "platform/DebugLogSink.h"

#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using Platform::SingleInstance;
using Platform::Linux::LocalSocketSingleInstance;
using TestSupport::Spin;
using TestSupport::WaitUntil;

namespace {

class LocalSocketSingleInstanceTest : public ::testing::Test {
protected:
    QString Folder() const { return mRoot.path() + QStringLiteral("/instance"); }

    // A later launch, on a thread of its own as a separate process would be,
    // so this thread can answer it.
    SingleInstance::Claim LaterLaunch()
    {
        // Atomic: the launch thread writes it, and QThread::wait orders that
        // only inside Qt.
        std::atomic<SingleInstance::Claim> claim = SingleInstance::Claim::Failed;
        QThread* launch = QThread::create([&] {
            LocalSocketSingleInstance later(Folder());
            QString error;
            claim = later.Register([] {}, error);
            later.Close();
        });
        launch->start();
        EXPECT_TRUE(WaitUntil([&] { return launch->isFinished(); }, 8000));
        launch->wait();
        delete launch;
        return claim;
    }

    static int Mode(const QString& path)
    {
        struct stat info = {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return int(info.st_mode & 0777);
    }

    QTemporaryDir mRoot;
};

TEST_F(LocalSocketSingleInstanceTest, TheFirstCopyAnswersALaterLaunchWhichThenLeaves)
{
    LocalSocketSingleInstance first(Folder());
    int reopened = 0;
    QString error;
    ASSERT_EQ(first.Register([&] { ++reopened; }, error), SingleInstance::Claim::First) << error.toStdString();
    EXPECT_EQ(Mode(Folder()), 0700);

    EXPECT_EQ(LaterLaunch(), SingleInstance::Claim::Forwarded);
    ASSERT_TRUE(WaitUntil([&] { return reopened == 1; }));

    // Once given up, the next launch is the first copy.
    first.Close();
    EXPECT_FALSE(QFile::exists(first.SocketPath()));
    LocalSocketSingleInstance next(Folder());
    EXPECT_EQ(next.Register([] {}, error), SingleInstance::Claim::First);
}

TEST_F(LocalSocketSingleInstanceTest, TheFirstCopyHoldsTheLockUntilItCloses)
{
    LocalSocketSingleInstance first(Folder());
    QString error;
    ASSERT_EQ(first.Register([] {}, error), SingleInstance::Claim::First) << error.toStdString();

    QLockFile other(Folder() + QStringLiteral("/instance.lock"));
    other.setStaleLockTime(0);
    EXPECT_FALSE(other.tryLock(0));

    first.Close();
    EXPECT_TRUE(other.tryLock(0));
}

// At the descriptor limit a launch cannot be accepted; it waits in the
// backlog and is answered once descriptors are free again, and the socket
// stays where later launches look for it.
TEST_F(LocalSocketSingleInstanceTest, ALaunchRefusedAtTheDescriptorLimitIsAnsweredLater)
{
    LocalSocketSingleInstance first(Folder());
    int reopened = 0;
    QString error;
    ASSERT_EQ(first.Register([&] { ++reopened; }, error), SingleInstance::Claim::First) << error.toStdString();

    const int launch = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(launch, 0);
    const struct timeval patience = {5, 0};
    ::setsockopt(launch, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(first.SocketPath());
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // The refusal is logged and pauses the listener's notifier; the
    // sanitizers check a type the first time it is called through, and need
    // a descriptor for that: meet both before, whichever test ran first.
    Platform::WriteDebugLog(QStringLiteral("before the descriptor limit"));
    QSocketNotifier notifier(launch, QSocketNotifier::Read);
    QSocketNotifier* calledThrough = &notifier;
    calledThrough->setEnabled(false);
    struct rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    struct rlimit none = limit;
    none.rlim_cur = 3; // standard input, output and error: no descriptor is left
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool connected = ::connect(launch, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                           && ::write(launch, "reopen\n", 7) == 7;
    Spin(3 * LocalSocketSingleInstance::kAcceptRetryMs);
    const int whileRefused = reopened;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_TRUE(connected);
    EXPECT_EQ(whileRefused, 0);

    EXPECT_TRUE(WaitUntil([&] { return reopened == 1; }));
    char answer[8] = {};
    EXPECT_EQ(::read(launch, answer, 3), 3);
    EXPECT_STREQ(answer, "ok\n");
    ::close(launch);
    EXPECT_TRUE(QFile::exists(first.SocketPath()));
    EXPECT_EQ(LaterLaunch(), SingleInstance::Claim::Forwarded);
    EXPECT_TRUE(WaitUntil([&] { return reopened == 2; }));
}

TEST_F(LocalSocketSingleInstanceTest, AnOpenFolderIsMadePrivateAndADeadCopysSocketIsTakenOver)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    ::chmod(QFile::encodeName(Folder()).constData(), 0755);
    // What a copy that crashed leaves: a socket file nobody listens on.
    QFile stale(Folder() + QStringLiteral("/instance"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    LocalSocketSingleInstance instance(Folder());
    QString error;
    ASSERT_EQ(instance.Register([] {}, error), SingleInstance::Claim::First) << error.toStdString();
    EXPECT_EQ(Mode(Folder()), 0700);
}

TEST_F(LocalSocketSingleInstanceTest, ALinkedFolderIsRefused)
{
    const QString elsewhere = mRoot.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, Folder()));
    LocalSocketSingleInstance instance(Folder());
    QString error;
    EXPECT_EQ(instance.Register([] {}, error), SingleInstance::Claim::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/instance")));
}

TEST_F(LocalSocketSingleInstanceTest, OnlyTheReopenRequestIsAnswered)
{
    LocalSocketSingleInstance first(Folder());
    int reopened = 0;
    QString error;
    ASSERT_EQ(first.Register([&] { ++reopened; }, error), SingleInstance::Claim::First);

    for (const QByteArray& request : {QByteArray("quit\n"), QByteArray("reopen now\n"),
                                      QByteArray(LocalSocketSingleInstance::kMaxRequestBytes + 8, 'r')}) {
        QLocalSocket peer;
        peer.connectToServer(first.SocketPath());
        ASSERT_TRUE(peer.waitForConnected(1000));
        peer.write(request);
        peer.flush();
        ASSERT_TRUE(WaitUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 3000));
    }
    Spin(20);
    EXPECT_EQ(reopened, 0);
}

} // namespace

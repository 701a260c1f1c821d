#include "platform/linux/LogindSessionNotices.h"

#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <signal.h>

namespace {

const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");
const QString kLogindService = QStringLiteral("org.freedesktop.login1");

// Stands in for logind: answers which session the program is in.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public Q_SLOTS:
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        Q_UNUSED(pid);
        return QDBusObjectPath(kSessionPath);
    }
};

// Hears a marker signal on the program's connection: once it has, every
// signal its sender sent before has been handled too.
class MarkerProbe : public QObject {
    Q_OBJECT
public:
    int Heard = 0;
public Q_SLOTS:
    void OnMarker() { ++Heard; }
};

class LogindSessionNoticesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemonPath.isEmpty()) {
            GTEST_SKIP() << "no dbus-daemon";
        }
        mDaemon.start(daemonPath,
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(mDaemon.waitForStarted());
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return mDaemon.canReadLine() || mDaemon.waitForReadyRead(50); }));
        const QString address = QString::fromUtf8(mDaemon.readLine()).trimmed();
        for (const QString& name : {kLogind, kProgram, kIntruder}) {
            ASSERT_TRUE(QDBusConnection::connectToBus(address, name).isConnected());
        }
        QDBusConnection logind(kLogind);
        ASSERT_TRUE(
            logind.registerObject(QStringLiteral("/org/freedesktop/login1"), &mFake, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(logind.registerService(kLogindService));
    }

    void TearDown() override
    {
        for (const QString& name : {kLogind, kProgram, kIntruder}) {
            QDBusConnection::disconnectFromBus(name);
        }
        mDaemon.terminate();
        mDaemon.waitForFinished();
    }

    // Sends a signal as logind's would look, from the named connection.
    static void Send(const QString& from, const QString& path, const QString& interfaceName, const QString& name,
                     const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interfaceName, name);
        signal.setArguments(arguments);
        QDBusConnection(from).send(signal);
    }

    static void Sleep(const QString& from)
    {
        Send(from, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
             QStringLiteral("PrepareForSleep"), {true});
    }

    static void Lock(const QString& from)
    {
        Send(from, kSessionPath, QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"), {});
    }

    void Drain(const QString& from)
    {
        if (!mProbing) {
            ASSERT_TRUE(QDBusConnection(kProgram).connect(QString(), QStringLiteral("/vantrel/test"),
                                                          QStringLiteral("vantrel.Test"), QStringLiteral("Marker"),
                                                          &mProbe, SLOT(OnMarker())));
            mProbing = true;
        }
        // The bus applies a connection's match rules in the order it sent
        // them: once it has answered a call on the program's connection,
        // every rule added there before (the probe's, the watch's) routes
        // what is sent from now on.
        const QDBusReply<bool> known = QDBusConnection(kProgram).interface()->isServiceRegistered(kLogindService);
        ASSERT_TRUE(known.isValid() && known.value());
        const int heard = mProbe.Heard;
        Send(from, QStringLiteral("/vantrel/test"), QStringLiteral("vantrel.Test"), QStringLiteral("Marker"), {});
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return mProbe.Heard > heard; }));
    }

    const QString kLogind = QStringLiteral("vantrel-fake-logind");
    const QString kProgram = QStringLiteral("vantrel-session-watch");
    const QString kIntruder = QStringLiteral("vantrel-intruder");
    QProcess mDaemon;
    FakeLogind mFake;
    MarkerProbe mProbe;
    bool mProbing = false;
};

TEST_F(LogindSessionNoticesTest, CountsOnlyNoticesThatComeFromLogind)
{
    Platform::Linux::LogindSessionNotices notices(kProgram);
    int count = 0;
    QString error;
    auto watch = notices.Watch([&] { ++count; }, error);
    ASSERT_TRUE(watch) << error.toStdString();

    // The session is asked for without waiting; its lock counts once known.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        Lock(kLogind);
        Drain(kLogind);
        return count > 0;
    }));
    count = 0;

    // Look-alikes from another connection count for nothing.
    Sleep(kIntruder);
    Lock(kIntruder);
    const QVariantList inactive{QStringLiteral("org.freedesktop.login1.Session"),
                                QVariantMap{{QStringLiteral("Active"), false}}, QStringList()};
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    Send(kIntruder, kSessionPath, properties, QStringLiteral("PropertiesChanged"), inactive);
    Drain(kIntruder);
    EXPECT_EQ(count, 0);

    Sleep(kLogind);
    Send(kLogind, kSessionPath, properties, QStringLiteral("PropertiesChanged"), inactive);
    // Waking up is no notice.
    Send(kLogind, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
         QStringLiteral("PrepareForSleep"), {false});
    Drain(kLogind);
    EXPECT_EQ(count, 2);

    watch.reset();
    Sleep(kLogind);
    Lock(kLogind);
    Drain(kLogind);
    EXPECT_EQ(count, 2);
}

// A bus that stops answering (here the daemon is stopped) does not hold up
// the watch: it subscribes and asks without waiting, and counts logind's
// notices once the bus answers again. Were it to wait, the guard below
// would have to wake the bus for it.
TEST_F(LogindSessionNoticesTest, WatchingDoesNotWaitForTheBus)
{
    const pid_t daemon = static_cast<pid_t>(mDaemon.processId());
    ASSERT_EQ(::kill(daemon, SIGSTOP), 0);
    std::mutex mutex;
    std::condition_variable watched;
    bool done = false;
    bool guardWokeTheBus = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (!watched.wait_for(lock, std::chrono::seconds(3), [&] { return done; })) {
            guardWokeTheBus = true;
            ::kill(daemon, SIGCONT);
        }
    });
    Platform::Linux::LogindSessionNotices notices(kProgram);
    int count = 0;
    QString error;
    auto watch = notices.Watch([&] { ++count; }, error);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    watched.notify_one();
    guard.join();
    ::kill(daemon, SIGCONT);
    EXPECT_FALSE(guardWokeTheBus) << "the watch waited for a bus that did not answer";
    ASSERT_TRUE(watch) << error.toStdString();

    EXPECT_TRUE(TestSupport::WaitUntil([&] {
        Lock(kLogind);
        Drain(kLogind);
        return count > 0;
    }));
}

} // namespace

#include "LogindSessionNoticesTest.moc"

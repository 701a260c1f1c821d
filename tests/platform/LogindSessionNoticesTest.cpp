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

#include <atomic>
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
        BeforeConnecting();
        for (const QString& name : {kLogind, kProgram, kIntruder}) {
            ASSERT_TRUE(QDBusConnection::connectToBus(address, name).isConnected());
        }
        QDBusConnection logind(kLogind);
        ASSERT_TRUE(
            logind.registerObject(QStringLiteral("/org/freedesktop/login1"), &mFake, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(logind.registerService(kLogindService));
    }

    // Between the daemon's start and the first connection: a thread a test
    // needs starts here, as under ThreadSanitizer none may start after the
    // process forked while it had threads.
    virtual void BeforeConnecting() {}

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

// Wakes a stopped bus after a while, and says whether it had to.
class LogindStoppedBusTest : public LogindSessionNoticesTest {
protected:
    void BeforeConnecting() override
    {
        mGuard = std::thread([this] {
            std::unique_lock lock(mMutex);
            mChanged.wait(lock, [this] { return mArmed.load() || mDone.load(); });
            if (!mChanged.wait_for(lock, std::chrono::seconds(3), [this] { return mDone.load(); })) {
                mGuardWokeTheBus = true;
                ::kill(static_cast<pid_t>(mDaemon.processId()), SIGCONT);
            }
        });
    }

    void TearDown() override
    {
        Disarm();
        if (mGuard.joinable()) {
            mGuard.join();
        }
        LogindSessionNoticesTest::TearDown();
    }

    void Arm()
    {
        std::lock_guard lock(mMutex);
        mArmed = true;
        mChanged.notify_one();
    }

    // True when the guard had to wake the bus.
    bool Disarm()
    {
        std::lock_guard lock(mMutex);
        mDone = true;
        mChanged.notify_one();
        return mGuardWokeTheBus.load();
    }

    std::thread mGuard;
    std::mutex mMutex;
    std::condition_variable mChanged;
    // Atomic as well as under the lock: ThreadSanitizer stops following the
    // locks of a process that forked while it had threads (the daemon's
    // start), and atomics it still sees.
    std::atomic<bool> mArmed{false};
    std::atomic<bool> mDone{false};
    std::atomic<bool> mGuardWokeTheBus{false};
};

// A bus that stops answering (here the daemon is stopped) does not hold up
// the watch: it subscribes and asks without waiting, and counts logind's
// notices once the bus answers again. Were it to wait, the guard would have
// to wake the bus for it.
TEST_F(LogindStoppedBusTest, WatchingDoesNotWaitForTheBus)
{
    const auto daemon = static_cast<pid_t>(mDaemon.processId());
    ASSERT_EQ(::kill(daemon, SIGSTOP), 0);
    Arm();
    Platform::Linux::LogindSessionNotices notices(kProgram);
    int count = 0;
    QString error;
    auto watch = notices.Watch([&] { ++count; }, error);
    const bool guardWokeTheBus = Disarm();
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

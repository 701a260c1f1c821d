#include "platform/linux/DBusFileReveal.h"

#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Stands in for the desktop's file manager on a private bus: it shows the
// items, refuses, or holds its answer until told.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    enum class Manner { Show, Refuse, Hold };

    void Reset()
    {
        QMutexLocker lock(&mMutex);
        mManner = Manner::Show;
        mShown.clear();
    }
    void SetManner(Manner manner)
    {
        QMutexLocker lock(&mMutex);
        mManner = manner;
    }
    QStringList Shown() const
    {
        QMutexLocker lock(&mMutex);
        return mShown;
    }
    bool Holding() const
    {
        QMutexLocker lock(&mMutex);
        return mHeld.has_value();
    }
    // Sends the held answer.
    void Answer()
    {
        QMutexLocker lock(&mMutex);
        if (mHeld) {
            mHeldOn->send(mHeld->createReply());
            mHeld.reset();
        }
    }

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        QMutexLocker lock(&mMutex);
        if (mManner == Manner::Refuse) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no window"));
            return;
        }
        mShown += uris;
        if (mManner == Manner::Hold) {
            setDelayedReply(true);
            mHeld = message();
            mHeldOn.emplace(connection());
        }
    }
    void Ping() {}

private:
    mutable QMutex mMutex;
    Manner mManner = Manner::Show;
    QStringList mShown;
    std::optional<QDBusMessage> mHeld;
    std::optional<QDBusConnection> mHeldOn;
};

// Where the desktop was asked to open a folder.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public Q_SLOTS:
    void Open(const QUrl& url) { Opened << url; }
};

// One bus and one file manager for the suite: under ThreadSanitizer no
// thread may start after the process forked while it had threads, so the
// daemon is started first, once.
class DBusFileReveal : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemonPath.isEmpty()) {
            return;
        }
        sDaemon = new QProcess;
        sDaemon->start(daemonPath,
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!sDaemon->waitForStarted()
            || !TestSupport::WaitUntil([] { return sDaemon->canReadLine() || sDaemon->waitForReadyRead(50); })) {
            return;
        }
        const QString address = QString::fromUtf8(sDaemon->readLine()).trimmed();
        sManager = new FakeFileManager;
        sServerThread = new QThread;
        sManager->moveToThread(sServerThread);
        sServerThread->start();
        QDBusConnection server = QDBusConnection::connectToBus(address, kServer);
        sReady = server.isConnected()
                 && server.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), sManager,
                                          QDBusConnection::ExportAllSlots)
                 && server.registerService(QStringLiteral("org.freedesktop.FileManager1"))
                 && QDBusConnection::connectToBus(address, kClient).isConnected();
    }

    static void TearDownTestSuite()
    {
        if (sManager) {
            QDBusConnection(kServer).unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        }
        QDBusConnection::disconnectFromBus(kClient);
        QDBusConnection::disconnectFromBus(kServer);
        // Deleted here once its thread has ended rather than by a deferred
        // delete on that thread.
        if (sServerThread) {
            sServerThread->quit();
            sServerThread->wait();
        }
        delete sManager;
        delete sServerThread;
        if (sDaemon) {
            sDaemon->terminate();
            sDaemon->waitForFinished();
        }
        delete sDaemon;
        sManager = nullptr;
        sServerThread = nullptr;
        sDaemon = nullptr;
    }

    void SetUp() override
    {
        if (!sReady) {
            GTEST_SKIP() << "no dbus-daemon";
        }
        sManager->Reset();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &mFolders, "Open");
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (sManager) {
            sManager->Answer();
        }
    }

    // One call to the file manager, waited for: answers on the client's
    // connection come in order, so every answer before it is in too.
    static void RoundTrip()
    {
        QDBusConnection(kClient).call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                                     QStringLiteral("/org/freedesktop/FileManager1"),
                                                                     QStringLiteral("org.freedesktop.FileManager1"),
                                                                     QStringLiteral("Ping")));
        TestSupport::RunPendingCalls();
    }

    static inline const QString kServer = QStringLiteral("vantrel-fake-file-manager");
    static inline const QString kClient = QStringLiteral("vantrel-reveal-client");
    static inline QProcess* sDaemon = nullptr;
    static inline QThread* sServerThread = nullptr;
    static inline FakeFileManager* sManager = nullptr;
    static inline bool sReady = false;
    FolderOpener mFolders;
};

TEST_F(DBusFileReveal, AsksTheFileManagerToShowTheItem)
{
    Platform::Linux::DBusFileReveal reveal(kClient);
    QString error;
    EXPECT_TRUE(reveal.Reveal(QStringLiteral("/tmp/some folder/file.txt"), error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::WaitUntil([&] {
        return sManager->Shown() == QStringList{QStringLiteral("file:///tmp/some%20folder/file.txt")};
    })) << sManager->Shown().join(QLatin1Char(' ')).toStdString();
    RoundTrip();
    EXPECT_TRUE(mFolders.Opened.isEmpty());
}

// A file manager slow to answer does not hold up the click: the reveal has
// returned before the answer, and a late yes opens no folder beside it.
TEST_F(DBusFileReveal, ReturnsBeforeASlowFileManagerAnswers)
{
    sManager->SetManner(FakeFileManager::Manner::Hold);
    Platform::Linux::DBusFileReveal reveal(kClient);
    QString error;
    EXPECT_TRUE(reveal.Reveal(QStringLiteral("/tmp/file.txt"), error)) << error.toStdString();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return sManager->Holding(); }));
    sManager->Answer();
    RoundTrip();
    EXPECT_TRUE(mFolders.Opened.isEmpty()) << "the reveal waited for the answer and gave up on it";
}

// A file manager that refuses: the item's folder is opened instead.
TEST_F(DBusFileReveal, OpensTheFolderWhenTheFileManagerRefuses)
{
    sManager->SetManner(FakeFileManager::Manner::Refuse);
    Platform::Linux::DBusFileReveal reveal(kClient);
    QString error;
    EXPECT_TRUE(reveal.Reveal(QStringLiteral("/tmp/some folder/file.txt"), error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !mFolders.Opened.isEmpty(); }));
    EXPECT_EQ(mFolders.Opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/some folder"))});
}

} // namespace

#include "DBusFileRevealTest.moc"

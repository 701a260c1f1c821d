#include "platform/linux/DBusFileReveal.h"

#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the desktop's file manager on a private bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList Shown() const
    {
        QMutexLocker lock(&mMutex);
        return mShown;
    }

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        QMutexLocker lock(&mMutex);
        mShown += uris;
    }

private:
    mutable QMutex mMutex;
    QStringList mShown;
};

TEST(DBusFileReveal, AsksTheFileManagerToShowTheItem)
{
    const QString daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemonPath.isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    QProcess daemon;
    daemon.start(daemonPath,
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForStarted());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return daemon.canReadLine() || daemon.waitForReadyRead(50); }));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    QThread serverThread;
    auto manager = std::make_unique<FakeFileManager>();
    manager->moveToThread(&serverThread);
    serverThread.start();
    QDBusConnection server = QDBusConnection::connectToBus(address, QStringLiteral("vantrel-fake-file-manager"));
    ASSERT_TRUE(server.isConnected());
    ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), manager.get(),
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("vantrel-reveal-client"));
    ASSERT_TRUE(client.isConnected());

    Platform::Linux::DBusFileReveal reveal(QStringLiteral("vantrel-reveal-client"));
    QString error;
    EXPECT_TRUE(reveal.Reveal(QStringLiteral("/tmp/some folder/file.txt"), error)) << error.toStdString();
    EXPECT_EQ(manager->Shown(), QStringList{QStringLiteral("file:///tmp/some%20folder/file.txt")});

    server.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("vantrel-reveal-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("vantrel-fake-file-manager"));
    // Deleted here once its thread has ended, after the read of what it was
    // shown, rather than by a deferred delete on that thread.
    serverThread.quit();
    serverThread.wait();
    manager.reset();
    daemon.terminate();
    daemon.waitForFinished();
}

} // namespace

#include "DBusFileRevealTest.moc"

/*
 * Runs a real notification daemon on a bus and display that live only as long as the session
 * object. The bus constructor blocks until the bus daemon prints its address; the session
 * constructor then passes that address and the display to dunst through the environment. Failures
 * do not throw: a constructor returns early and IsRunning or IsReady gives false, so ask these
 * first.
 */
#pragma once

#include "support/EventLoop.h"
#include "support/XvfbDisplay.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace TestSupport {

// A session bus of the test's own; it ends with the object.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        // The address goes to descriptor 1, standard output, where readLine below picks it up;
        // --nofork keeps the daemon as this child process, so the destructor can stop it.
        mDaemon.start(daemon,
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!mDaemon.waitForStarted()
            || !WaitUntil([&] { return mDaemon.canReadLine() || mDaemon.waitForReadyRead(50); }, 10000)) {
            return;
        }
        mAddress = QString::fromUtf8(mDaemon.readLine()).trimmed();
    }

    ~PrivateSessionBus()
    {
        // Qt keeps connections by name for the whole process; releasing the names lets a later bus
        // use the same ones with its own address.
        for (const QString& name : std::as_const(mConnections)) {
            QDBusConnection::disconnectFromBus(name);
        }
        mDaemon.terminate();
        if (!mDaemon.waitForFinished(3000)) {
            mDaemon.kill();
            mDaemon.waitForFinished(3000);
        }
    }

    bool IsRunning() const { return !mAddress.isEmpty(); }
    QString Address() const { return mAddress; }

    // A new connection to this bus under the name, dropped with the bus.
    QDBusConnection Connect(const QString& name)
    {
        mConnections.append(name);
        return QDBusConnection::connectToBus(mAddress, name);
    }

private:
    QProcess mDaemon;
    QString mAddress;
    QStringList mConnections;
};

// dunst, a real notification daemon, on a private bus and display of the
// test's own, drawing with tests/support/dunstrc.
class DunstSession {
public:
    DunstSession()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dunst")).isEmpty() || !mDisplay.IsRunning()
            || !mBus.IsRunning()) {
            return;
        }
        mDunst.setProcessEnvironment(Environment());
        mDunst.setProcessChannelMode(QProcess::MergedChannels);
        mDunst.start(QStringLiteral("dunst"),
                     {QStringLiteral("-config"), QStringLiteral(VANTREL_SOURCE_DIR "/tests/support/dunstrc")});
        QDBusConnection watcher = mBus.Connect(QStringLiteral("vantrel-dunst-watch"));
        // A started process is not enough: dunst must own the notification name on the private
        // bus, so a daemon on the desktop's bus cannot satisfy this.
        mReady = mDunst.waitForStarted(5000)
                 && WaitUntil(
                     [&] {
                         return watcher.interface()->isServiceRegistered(
                             QStringLiteral("org.freedesktop.Notifications"));
                     },
                     15000);
    }

    ~DunstSession()
    {
        if (mDunst.state() != QProcess::NotRunning) {
            mDunst.terminate();
            if (!mDunst.waitForFinished(3000)) {
                mDunst.kill();
                mDunst.waitForFinished(3000);
            }
        }
    }

    bool IsReady() const { return mReady; }
    PrivateSessionBus& Bus() { return mBus; }
    XvfbDisplay& Display() { return mDisplay; }
    // Reading consumes the output, so each call gives only what either channel received since the
    // last one.
    QString Log() { return QString::fromLocal8Bit(mDunst.readAll()); }

    // The environment of a program that talks to this daemon.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = mDisplay.Environment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), mBus.Address());
        return environment;
    }

    // Runs dunstctl with the arguments; its output, or nothing on failure.
    std::optional<QString> Control(const QStringList& arguments)
    {
        QProcess control;
        control.setProcessEnvironment(Environment());
        control.start(QStringLiteral("dunstctl"), arguments);
        // An empty text means success without output; nullopt covers a failed start, ten seconds
        // without an end and a nonzero exit code.
        if (!control.waitForFinished(10000) || control.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(control.readAllStandardOutput()).trimmed();
    }

private:
    // Members are destroyed in reverse order, so the display and bus outlive the dunst process
    // that uses them.
    XvfbDisplay mDisplay;
    PrivateSessionBus mBus;
    QProcess mDunst;
    bool mReady = false;
};

} // namespace TestSupport

#pragma once

#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace TestSupport {

// A virtual X display of the test's own, with a window manager when one is
// installed; both end with the object.
class XvfbDisplay {
public:
    XvfbDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() || !mFolder.isValid()) {
            return;
        }
        // A display whose first socket another server holds (one of another
        // mount namespace, whose files are not in this /tmp) is given up.
        for (int attempt = 0; attempt < 5 && mName.isEmpty(); ++attempt) {
            const QByteArray number = StartServer();
            if (!number.isEmpty() && HoldsDisplay(mServer.processId(), number)) {
                mName = ":" + number;
            } else {
                Stop(mServer);
            }
        }
        if (!mName.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(mName));
            mWindowManager.setProcessEnvironment(environment);
            mWindowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            mWindowManager.waitForStarted(5000);
        }
    }

    ~XvfbDisplay()
    {
        Stop(mWindowManager);
        Stop(mServer);
    }

    bool IsRunning() const { return !mName.isEmpty(); }
    // ":N"
    QByteArray Name() const { return mName; }

    // The environment of a program that is to show its windows here.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(mName));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

private:
    // The display number the new server took, empty when it did not start.
    QByteArray StartServer()
    {
        const QString numberFile = mFolder.filePath(QStringLiteral("display"));
        QFile::remove(numberFile);
        mServer.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>\"$0\""),
                       numberFile});
        QFile number(numberFile);
        // Xvfb writes the number once it takes connections.
        if (!WaitUntil([&] { return QFileInfo(numberFile).size() > 0; }, 10000) || !number.open(QIODevice::ReadOnly)) {
            return {};
        }
        return number.readAll().trimmed();
    }

    // Whether the process holds the listening abstract socket of the
    // display, which clients try before the socket file.
    static bool HoldsDisplay(qint64 pid, const QByteArray& number)
    {
        QFile table(QStringLiteral("/proc/net/unix"));
        if (pid <= 0 || !table.open(QIODevice::ReadOnly)) {
            return false;
        }
        QByteArray inode;
        const QByteArray name = "@/tmp/.X11-unix/X" + number;
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 8 && fields[7] == name && fields[3] == "00010000") {
                inode = fields[6];
            }
        }
        if (inode.isEmpty()) {
            return false;
        }
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[64] = {};
            const QByteArray path = QFile::encodeName(fds + QLatin1Char('/') + fd);
            if (::readlink(path.constData(), target, sizeof target - 1) > 0
                && QByteArray(target) == "socket:[" + inode + "]") {
                return true;
            }
        }
        return false;
    }

    static void Stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished(3000);
            }
        }
    }

    QTemporaryDir mFolder;
    QProcess mServer;
    QProcess mWindowManager;
    QByteArray mName;
};

} // namespace TestSupport

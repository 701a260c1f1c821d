#pragma once

#include "support/EventLoop.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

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
        const QString numberFile = mFolder.filePath(QStringLiteral("display"));
        mServer.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>\"$0\""),
                       numberFile});
        QFile number(numberFile);
        // Xvfb writes the number once it takes connections.
        if (!WaitUntil([&] { return QFileInfo(numberFile).size() > 0; }, 10000) || !number.open(QIODevice::ReadOnly)) {
            return;
        }
        mName = ":" + number.readAll().trimmed();
        if (!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(mName));
            mWindowManager.setProcessEnvironment(environment);
            mWindowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            mWindowManager.waitForStarted(5000);
        }
    }

    ~XvfbDisplay()
    {
        for (QProcess* process : {&mWindowManager, &mServer}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000)) {
                    process->kill();
                    process->waitForFinished(3000);
                }
            }
        }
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
    QTemporaryDir mFolder;
    QProcess mServer;
    QProcess mWindowManager;
    QByteArray mName;
};

} // namespace TestSupport

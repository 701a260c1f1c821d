#pragma once

// A fixture program run on a really full file system: "unshare -rm <program>
// <empty folder> <arguments>" gives it a mount namespace of its own, where it
// mounts a small tmpfs on the folder and fills it. It prints what it found as
// "name=value" lines; its exit status 2 says the file system could not be
// made, and the test skips then.
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace TestSupport {

struct FullDiskRun {
    bool made = false;
    QString why; // when not made, or when the program failed
    QMap<QString, QString> found;
};

inline FullDiskRun RunOnFullDisk(const QString& program, const QStringList& arguments = {},
                                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    FullDiskRun run;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        run.why = QStringLiteral("the unshare tool is not installed");
        return run;
    }
    QTemporaryDir folder;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(unshare, QStringList{QStringLiteral("-rm"), program, folder.path()} + arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.made = true;
        run.why = QStringLiteral("the fixture did not finish: ")
                  + QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
        return run;
    }
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Only a namespace or a tmpfs that cannot be made skips (unshare's own
        // failure, or the fixture's status 2); anything else fails.
        const bool cannotMount = process.exitStatus() == QProcess::NormalExit
                                 && (process.exitCode() == 2 || err.startsWith(QLatin1String("unshare:")));
        run.made = !cannotMount;
        run.why = (cannotMount ? QStringLiteral("no mount namespace with a tmpfs could be made: ")
                               : QStringLiteral("the fixture failed: "))
                  + out.trimmed() + QLatin1Char(' ') + err.trimmed();
        return run;
    }
    run.made = true;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            run.found.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return run;
}

inline void ExpectFound(const FullDiskRun& run, const QList<std::pair<const char*, QString>>& expected)
{
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(run.found.value(QString::fromLatin1(name)).toStdString(), value.toStdString()) << name;
    }
}

} // namespace TestSupport

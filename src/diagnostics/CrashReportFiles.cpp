/*
 * Writes a crash report's text to a new file of its own in the "Crash Reports" folder. The folder
 * is created or closed to other users first, then checked, and only then is a free name looked
 * for. Failures come back as an empty QFileInfo, so callers test the path and need no exception
 * handling.
 */
#include "diagnostics/CrashReportFiles.h"

#include "core/DebugLog.h"
#include "files/FileItems.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>

namespace {

// Crash reports hold call stacks and what the program was doing: only the
// user may read them.
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr unsigned kOwnerFileMode = 0600;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

namespace BugReporter {

QString CrashReportBaseName(const QDateTime& localTime)
{
    return QStringLiteral("CrashReport_") + localTime.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

QFileInfo SaveCrashReportToDisk(const QString& text)
{
    return SaveCrashReportToDisk(text, QDateTime::currentDateTime());
}

QFileInfo SaveCrashReportToDisk(const QString& text, const QDateTime& now)
{
    if (text.isEmpty()) {
        return {};
    }
    QFileInfo folder = FileItems::GetLocalSupportFile(true, true, {QStringLiteral("Crash Reports")});
    if (folder.filePath().isEmpty()) {
        DebugLogging::LogDebugLine(QStringLiteral("Could not determine location for App Support folder."));
        return {};
    }
    // QFileInfo keeps what it read earlier, so it is refreshed here and after each change to the
    // folder; otherwise the tests below would judge old facts.
    folder.refresh();
    // exists() follows links and is false for a link whose target is gone. Such a link is not
    // created over; it fails the exists() test below and nothing is saved.
    if (!folder.exists() && !folder.isSymLink()) {
        // A failure shows as an unwritable folder just below.
        QDir().mkpath(folder.absolutePath());
        // absolutePath() leaves out the last component, so the call above makes only the parents.
        // The folder itself is made here, with owner-only permissions from the start.
        QDir().mkdir(folder.filePath(), kOwnerFolder);
        folder.refresh();
    }
    if (folder.isDir() && !folder.isSymLink() && (folder.permissions() & kOthers)) {
        // A folder an earlier version made open to others is closed.
        QFile::setPermissions(folder.filePath(), kOwnerFolder);
        folder.refresh();
    }
    if (!folder.exists() || !folder.isWritable()) {
        DebugLogging::LogDebugLine(QStringLiteral("Crash Report folder is not writable."));
        return {};
    }
    if (!folder.isDir()) {
        DebugLogging::LogDebugLine(QStringLiteral("Crash Report destination is a file not a folder!"));
        return {};
    }

    const QString stamp = CrashReportBaseName(now.toLocalTime());
    const QDir dir(folder.filePath());
    const QByteArray bytes = text.toUtf8();
    // Two saves within the second 09:05:02 give "CrashReport_2025-03-07_09-05-02.txt" and then
    // "CrashReport_2025-03-07_09-05-02_1.txt".
    for (qint64 n = 0;; ++n) {
        const QString name = n == 0 ? stamp + QStringLiteral(".txt")
                                    : stamp + QStringLiteral("_") + QString::number(n) + QStringLiteral(".txt");
        const QString path = dir.filePath(name);
        // The link test catches a dangling link, which exists() reports as missing although the
        // name is taken.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
            continue;
        }
        // NewOnly: a file that appeared since the check is never overwritten;
        // a report cut short by a full disk never appears.
        const Platform::FileWriteOutcome written =
            Platform::WriteFileWhole(path, bytes, Platform::WholeFileWriter::Mode::NewOnly, kOwnerFileMode);
        if (written.Result == Platform::FileWriteOutcome::Kind::Exists) {
            continue;
        }
        if (!written.Written()) {
            DebugLogging::LogDebugLine(QStringLiteral("Failed to save crash report: ") + written.Error);
            return {};
        }
        return QFileInfo(path);
    }
}

} // namespace BugReporter

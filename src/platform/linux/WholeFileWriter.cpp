/*
 * Writes a file under a temporary name beside its target and gives it the final name only at the
 * commit, so a half-written file never stands under that name. The order is Open, Write as often
 * as needed, then Commit, which seals the file itself if Seal was not called before. The first
 * failure is kept in the outcome and makes the later steps refuse, so a caller may look at the
 * result of Commit alone. Whatever ends the writer early, the temporary file is removed.
 */
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Links are followed to the file they name, as a user who keeps a file in
// another folder expects; a loop leaves the link itself to be replaced.
QString FinalPathOf(const QString& path)
{
    QFileInfo item(path);
    for (int depth = 0; depth < 40 && item.isSymLink(); ++depth) {
        item.setFile(item.symLinkTarget());
    }
    return item.isSymLink() ? path : item.filePath();
}

QString TemporaryNameFor(const QString& path)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The name stays in the target's folder because a rename cannot cross file systems. The array
    // holds 62 letters and digits and a closing null, so the index runs from 0 to 61.
    QString name = path + QLatin1Char('.');
    for (int i = 0; i < 6; ++i) {
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
    }
    return name;
}

bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString& path, Mode mode, unsigned newFileMode)
    : mPath(path)
    , mMode(mode)
    , mNewFileMode(newFileMode)
{
    mOutcome.Result = FileWriteOutcome::Kind::Written;
}

WholeFileWriter::~WholeFileWriter()
{
    if (!mDone) {
        Discard();
    }
}

void WholeFileWriter::FailWith(int error)
{
    // The first error is the cause; those that follow from it must not replace it.
    if (mFailed) {
        return;
    }
    mFailed = true;
    mOutcome.ErrorNumber = error;
    mOutcome.Result = IsDiskFull(error) ? FileWriteOutcome::Kind::DiskFull
                      : error == EEXIST ? FileWriteOutcome::Kind::Exists
                                        : FileWriteOutcome::Kind::Failed;
    mOutcome.Error = mPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

void WholeFileWriter::Discard()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTemporaryPath.isEmpty()) {
        ::unlink(QFile::encodeName(mTemporaryPath).constData());
        mTemporaryPath.clear();
    }
}

bool WholeFileWriter::Open()
{
    if (mFd >= 0 || mSealed || mFailed || mDone) {
        // A repeated call succeeds while the temporary file is open, but not once Seal has closed
        // it.
        return mFd >= 0 && !mFailed && !mDone;
    }
    mFinalPath = mMode == Mode::Replace ? FinalPathOf(mPath) : mPath;
    const QByteArray final = QFile::encodeName(mFinalPath);
    struct stat existing {};
    // lstat looks at a link itself, so in NewOnly mode even a link that leads nowhere counts as an
    // existing file.
    const bool exists = ::lstat(final.constData(), &existing) == 0;
    if (exists && mMode == Mode::NewOnly) {
        FailWith(EEXIST);
        return false;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        FailWith(EISDIR);
        return false;
    }
    const bool replacesFile = exists && S_ISREG(existing.st_mode) && mMode == Mode::Replace;
    // A rename needs write access to the folder, not to the file, so it would replace a read-only
    // file without this check.
    if (replacesFile && ::access(final.constData(), W_OK) != 0) {
        // A file the user made read-only stays as it is.
        FailWith(errno);
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = TemporaryNameFor(mFinalPath);
        // O_EXCL refuses a name that is taken, and the loop then draws another, up to 100 times.
        mFd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     mode_t(mNewFileMode));
        if (mFd >= 0) {
            mTemporaryPath = candidate;
            break;
        }
        if (errno != EEXIST) {
            FailWith(errno);
            return false;
        }
    }
    if (mFd < 0) {
        FailWith(EEXIST);
        return false;
    }
    // The new file takes over the old one's permissions: 0100640 & 07777 leaves 0640. Setting them
    // after the open also gets round the umask, which may have cleared some bits.
    if (replacesFile && ::fchmod(mFd, existing.st_mode & 07777) != 0) {
        FailWith(errno);
        Discard();
        return false;
    }
    return true;
}

bool WholeFileWriter::Write(const QByteArray& bytes)
{
    if (mFd < 0 || mFailed || mDone) {
        return false;
    }
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // One call may take only a part: of 10 bytes with 4 written, the next round starts at the
        // fifth with 6 left.
        const ssize_t written = ::write(mFd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailWith(errno);
            return false;
        }
        // No progress without an error would keep the loop running for ever, so it counts as a
        // full disk.
        if (written == 0) {
            FailWith(ENOSPC);
            return false;
        }
        data += written;
        left -= written;
        mWritten += written;
    }
    return true;
}

bool WholeFileWriter::Seal()
{
    if (mDone || mFailed) {
        return false;
    }
    if (mSealed) {
        return true;
    }
    if (mFd < 0) {
        FailWith(EBADF);
    }
    // EINVAL and EROFS mean that the file cannot be synced at all, not that data was lost.
    if (!mFailed && ::fsync(mFd) != 0 && errno != EINVAL && errno != EROFS) {
        // A file system that reports a full disk only here (a network one).
        FailWith(errno);
    }
    struct stat written {};
    if (!mFailed && (::fstat(mFd, &written) != 0 || qint64(written.st_size) != mWritten)) {
        // Never a shorter file in the old one's place, whatever cut it short.
        FailWith(EIO);
    }
    if (!mFailed) {
        // The descriptor is given up before the close, so that Discard cannot close the number
        // again after a failure, when another thread may already have it.
        const int fd = std::exchange(mFd, -1);
        if (::close(fd) != 0 && errno != EINTR) {
            FailWith(errno);
        }
    }
    mSealed = !mFailed;
    return mSealed;
}

FileWriteOutcome WholeFileWriter::Commit()
{
    if (mDone) {
        return mOutcome;
    }
    // Sealed before mDone is set, since Seal refuses a finished writer. Its result is not needed
    // here: a failure shows in mFailed.
    Seal();
    mDone = true;
    if (!mFailed) {
        const QByteArray from = QFile::encodeName(mTemporaryPath);
        const QByteArray to = QFile::encodeName(mFinalPath);
        bool linked = false;
        int result = 0;
        if (mMode != Mode::NewOnly) {
            result = ::rename(from.constData(), to.constData());
        } else {
            // A file that appeared since the check in Open makes this fail with EEXIST instead of
            // being overwritten.
            result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
            if (result != 0 && errno == EINVAL) {
                // A file system without the flag: a new name, then the
                // temporary one goes.
                result = ::link(from.constData(), to.constData());
                // After a link both names exist, so the temporary path is kept for Discard to
                // unlink. After a rename it is cleared, as that name is gone.
                linked = true;
            }
        }
        if (result != 0) {
            FailWith(errno);
        } else if (!linked) {
            mTemporaryPath.clear();
        }
    }
    Discard();
    return mOutcome;
}

void WholeFileWriter::Cancel()
{
    mDone = true;
    Discard();
}

FileWriteOutcome WriteFileWhole(const QString& path, const QByteArray& bytes, WholeFileWriter::Mode mode,
                                unsigned newFileMode)
{
    WholeFileWriter writer(path, mode, newFileMode);
    if (writer.Open()) {
        // A failed write needs no check, since Commit then reports the stored error and leaves the
        // target alone.
        writer.Write(bytes);
    }
    return writer.Commit();
}

} // namespace Platform

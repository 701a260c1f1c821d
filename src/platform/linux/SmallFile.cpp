/*
 * Reads a whole regular file into memory up to a byte limit. The file is opened once and the
 * checks run on that descriptor, so the type, size and inode belong to the very file whose bytes
 * are read, even if the path is replaced meanwhile. A path that does not exist gives a default
 * result without an error text, while other failures carry one.
 */
#include "platform/SmallFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

SmallFile Failure(const QString& error)
{
    SmallFile file;
    file.Result = SmallFile::Outcome::Failed;
    file.Error = error;
    return file;
}

SmallFile TooLargeFailure(const QString& path)
{
    SmallFile file = Failure(path + QStringLiteral(" is too large"));
    file.TooLarge = true;
    return file;
}

SmallFile Failure(const QString& path, int error)
{
    return Failure(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

SmallFile ReadSmallFile(const QString& path, qint64 maxBytes)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, before the regular-file
    // check can turn it down.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return {};
        }
        return Failure(path, error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Copied first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return Failure(path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failure(path + QStringLiteral(" is not a regular file"));
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        return TooLargeFailure(path);
    }

    SmallFile file;
    file.Result = SmallFile::Outcome::Read;
    file.Device = quint64(info.st_dev);
    file.Inode = quint64(info.st_ino);
    file.Size = qint64(info.st_size);
    file.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int error = errno;
            ::close(fd);
            return Failure(path, error);
        }
        if (count == 0) {
            break;
        }
        // With a limit of 100 and 90 bytes held, a read of 10 is kept and one of 11 fails.
        if (file.Bytes.size() + count > maxBytes) {
            ::close(fd);
            return TooLargeFailure(path); // it grew, or reported no size
        }
        file.Bytes.append(buffer, count);
    }
    ::close(fd);
    return file;
}

} // namespace Platform

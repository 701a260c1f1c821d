/*
 * Reads and sets the owner, group and mode of files, provides a temporary folder that only this
 * user may enter, and opens regular files for reading. Account names and ids are translated
 * through the reentrant passwd and group calls, each with its own buffer. The temporary folder is
 * the only state that changes after construction; it is kept under a mutex and checked again on
 * each request. Failures come back as false, an empty string or a null pointer, with an error text
 * where the method takes one.
 */
#include "platform/linux/PosixFileSystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform::Linux {

namespace {

QString ErrnoText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

bool LookUpUser(const QString& name, uid_t& uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown name can return 0 with found left null, so both results are tested. The id is
    // written only on success.
    if (getpwnam_r(name.toLocal8Bit().constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return false;
    }
    uid = found->pw_uid;
    return true;
}

bool LookUpGroup(const QString& name, gid_t& gid)
{
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (getgrnam_r(name.toLocal8Bit().constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return false;
    }
    gid = found->gr_gid;
    return true;
}

QString UserName(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        // An id without an account, such as that of a deleted user, is shown as its number, for
        // example "1001".
        return QString::number(uid);
    }
    return QString::fromLocal8Bit(found->pw_name);
}

QString GroupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return QString::number(gid);
    }
    return QString::fromLocal8Bit(found->gr_name);
}

// A folder is private when it is a real folder of this user that nobody else
// may enter.
bool IsPrivateFolder(const QByteArray& path, bool repairMode)
{
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails the folder test.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return false;
    }
    // One group or other bit is enough: 0755 & 077 is 055, so the folder is refused or, in repair
    // mode, set to 0700. The owner was tested first.
    if ((info.st_mode & 077) != 0) {
        return repairMode && ::chmod(path.constData(), 0700) == 0;
    }
    return true;
}

} // namespace

PosixFileSystem::PosixFileSystem(QString programName)
    : mProgramName(std::move(programName))
{
}

bool PosixFileSystem::ReadOwnership(const QString& path, FileOwnership& ownership)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    ownership.Owner = UserName(info.st_uid);
    ownership.Group = GroupName(info.st_gid);
    // Drops the file type bits: 0100644 becomes 0644.
    ownership.Mode = info.st_mode & 07777;
    return true;
}

// Empty names and a mode of 0 leave that part as it is. The first failing step returns at once,
// and changes made before it stay.
bool PosixFileSystem::ApplyOwnership(const QString& path, const FileOwnership& ownership, QString& error)
{
    const QByteArray native = QFile::encodeName(path);
    if (!ownership.Group.isEmpty()) {
        gid_t gid = 0;
        if (!LookUpGroup(ownership.Group, gid)) {
            error = QStringLiteral("The group %1 is unknown.").arg(ownership.Group);
            return false;
        }
        if (::chown(native.constData(), static_cast<uid_t>(-1), gid) != 0) {
            error = QStringLiteral("The group could not be set: %1.").arg(ErrnoText(errno));
            return false;
        }
    }
    if (!ownership.Owner.isEmpty()) {
        uid_t uid = 0;
        if (!LookUpUser(ownership.Owner, uid)) {
            error = QStringLiteral("The owner %1 is unknown.").arg(ownership.Owner);
            return false;
        }
        if (::chown(native.constData(), uid, static_cast<gid_t>(-1)) != 0) {
            error = QStringLiteral("The owner could not be set: %1.").arg(ErrnoText(errno));
            return false;
        }
    }
    // Last, because a change of owner clears the set-id bits.
    if (ownership.Mode != 0 && ::chmod(native.constData(), ownership.Mode & 07777) != 0) {
        error = QStringLiteral("The permissions could not be set: %1.").arg(ErrnoText(errno));
        return false;
    }
    return true;
}

QString PosixFileSystem::PrivateTemporaryFolder(QString& error)
{
    QMutexLocker lock(&mMutex);
    // The folder may have been removed or opened to others since the last call. It is not repaired
    // here; a failed check falls through to the steps below, which make or repair it.
    if (!mTemporaryFolder.isEmpty() && IsPrivateFolder(QFile::encodeName(mTemporaryFolder), false)) {
        return mTemporaryFolder;
    }
    QString base;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(QFile::encodeName(runtime), false)) {
        base = runtime + QLatin1Char('/') + mProgramName;
    } else {
        // The general temporary path can be shared between users, so the user id keeps their
        // folders apart, as in /tmp/name-1000.
        base = QDir::tempPath() + QLatin1Char('/') + mProgramName + QLatin1Char('-') + QString::number(::geteuid());
    }
    const QByteArray native = QFile::encodeName(base);
    // A folder left by an earlier run is accepted here; the check below decides whether what
    // exists may be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("The temporary folder %1 could not be made: %2.").arg(base, ErrnoText(errno));
        return {};
    }
    if (!IsPrivateFolder(native, true)) {
        error = QStringLiteral("The temporary folder %1 is not private to this user.").arg(base);
        return {};
    }
    mTemporaryFolder = base;
    return base;
}

std::unique_ptr<QIODevice> PosixFileSystem::OpenRegularFile(const QString& path, QString& error)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before its type could be tested.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return nullptr;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the type belongs to the very file that will be
    // read.
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = QStringLiteral("not a regular file");
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    // Once this succeeds the QFile owns the descriptor and closes it; until then each error path
    // must close it.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file->errorString();
        ::close(fd);
        return nullptr;
    }
    return file;
}

} // namespace Platform::Linux

/*
 * Walks folders through held descriptors instead of repeated path lookups. An item is opened by
 * absolute path or as a child of an open folder, and reads its kind and identity once, when it is
 * built. Listing a folder opens a second, readable descriptor from the held one and hands out
 * names one at a time; a name can then be passed back to open the child. Handles of another class,
 * and items that are not folders, are turned away with null or false.
 */
#include "platform/linux/PosixFolderAccess.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Owns an O_PATH descriptor, which names an item without opening it for reading. The kind and
// identity are fixed at construction and do not follow later changes.
class PosixItem final : public FolderItemHandle {
public:
    PosixItem(int fd, QString path)
        : mFd(fd)
        , mPath(std::move(path))
    {
        struct statx facts {};
        // The empty path with AT_EMPTY_PATH asks about the descriptor itself. On failure the item
        // counts as a file with an empty identity.
        if (::statx(mFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &facts) != 0) {
            mKind = QStringLiteral("file");
            return;
        }
        if (S_ISLNK(facts.stx_mode)) {
            mKind = QStringLiteral("symlink");
        } else if (S_ISDIR(facts.stx_mode)) {
            mKind = QStringLiteral("folder");
        } else {
            // Devices, sockets and FIFOs also end up here, so "file" means anything but a link or
            // folder.
            mKind = QStringLiteral("file");
        }
        if (facts.stx_mask & STATX_INO) {
            const quint64 device = makedev(facts.stx_dev_major, facts.stx_dev_minor);
            // The device is hexadecimal and the inode decimal: device 8:1 with inode 1234 gives
            // "801:1234".
            mIdentity = QString::number(device, 16) + QLatin1Char(':') + QString::number(facts.stx_ino);
            // Inode numbers can be reused after a deletion; the birth time tells the new item from
            // the old. File systems that do not report one leave this part out. Nanoseconds are
            // not padded, so 5 ns is written ".5".
            if (facts.stx_mask & STATX_BTIME) {
                mIdentity += QLatin1Char('@') + QString::number(facts.stx_btime.tv_sec) + QLatin1Char('.')
                             + QString::number(facts.stx_btime.tv_nsec);
            }
        }
    }
    ~PosixItem() override { ::close(mFd); }
    // A copy would close the same descriptor a second time.
    PosixItem(const PosixItem&) = delete;
    PosixItem& operator=(const PosixItem&) = delete;

    QString Path() const override { return mPath; }
    QString Kind() const override { return mKind; }
    QString Identity() const override { return mIdentity; }
    bool IsHidden() const override { return false; }
    int Descriptor() const { return mFd; }

private:
    int mFd;
    QString mPath;
    QString mKind;
    QString mIdentity;
};

class PosixListing final : public FolderListing {
public:
    explicit PosixListing(DIR* folder)
        : mFolder(folder)
    {
    }
    ~PosixListing() override { ::closedir(mFolder); }
    PosixListing(const PosixListing&) = delete;
    PosixListing& operator=(const PosixListing&) = delete;

    bool Next(QString& name) override
    {
        for (;;) {
            // readdir returns null both at the end and on failure; only errno, cleared beforehand,
            // tells them apart.
            errno = 0;
            const dirent* entry = ::readdir(mFolder);
            if (!entry) {
                if (errno != 0) {
                    throw std::runtime_error(std::strerror(errno));
                }
                return false;
            }
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
                continue;
            }
            name = QFile::decodeName(entry->d_name);
            // A name whose bytes do not survive decoding and encoding again cannot be used to open
            // the child. This flag describes the name last returned by Next.
            mExact = QFile::encodeName(name) == QByteArrayView(entry->d_name);
            return true;
        }
    }

    bool NameIsExact() const override { return mExact; }

private:
    DIR* mFolder;
    bool mExact = true;
};

const PosixItem* AsPosix(const FolderItemHandle& item)
{
    return dynamic_cast<const PosixItem*>(&item);
}

} // namespace

std::shared_ptr<FolderItemHandle> PosixFolderAccess::OpenPath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/'))) {
        return nullptr;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_shared<PosixItem>(fd, path);
}

std::shared_ptr<FolderItemHandle> PosixFolderAccess::OpenChild(const FolderItemHandle& folder, const QString& name)
{
    const PosixItem* parent = AsPosix(folder);
    // The name must be a single component, so the result lies directly in the parent. A NUL would
    // cut the name short in the system call.
    if (!parent || parent->Kind() != QLatin1String("folder") || name.isEmpty() || name.contains(QLatin1Char('/'))
        || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0))) {
        return nullptr;
    }
    const int fd = ::openat(parent->Descriptor(), QFile::encodeName(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    QString path = folder.Path();
    // Avoids a double slash under the root: "/" and "etc" give "/etc", "/home" and "a" give
    // "/home/a".
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    return std::make_shared<PosixItem>(fd, path + name);
}

bool PosixFolderAccess::IsReadable(const FolderItemHandle& folder)
{
    const PosixItem* item = AsPosix(folder);
    // Listing needs read permission and reaching the children needs search permission, so both are
    // asked for.
    return item && item->Kind() == QLatin1String("folder") && ::faccessat(item->Descriptor(), ".", R_OK | X_OK, 0) == 0;
}

std::unique_ptr<FolderListing> PosixFolderAccess::List(const FolderItemHandle& folder)
{
    const PosixItem* item = AsPosix(folder);
    if (!item || item->Kind() != QLatin1String("folder")) {
        return nullptr;
    }
    // Reopened through the held descriptor, so it is the same folder.
    const int fd = ::openat(item->Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // On success the stream owns fd, and closedir in PosixListing closes it; on failure it must be
    // closed here.
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixListing>(listing);
}

} // namespace Platform::Linux

#include "platform/linux/StatPathFacts.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

PathFacts StatBufferFacts(const struct stat& info)
{
    PathFacts facts;
    facts.Exists = true;
    facts.IsFile = S_ISREG(info.st_mode);
    facts.IsFolder = S_ISDIR(info.st_mode);
    facts.IsLink = S_ISLNK(info.st_mode);
    facts.Device = static_cast<quint64>(info.st_dev);
    facts.Inode = static_cast<quint64>(info.st_ino);
    return facts;
}

// The folders a pass looks in more than once, opened so that a look inside
// one walks only the last part of a path. Closed when the pass ends.
class PassFolders {
public:
    PassFolders() = default;
    PassFolders(const PassFolders&) = delete;
    PassFolders& operator=(const PassFolders&) = delete;
    ~PassFolders()
    {
        for (const int handle : std::as_const(mHandles)) {
            if (handle >= 0) {
                ::close(handle);
            }
        }
    }

    // The open folder, or -1 to look by the whole path: at the first look in
    // a folder, when it cannot be opened, and past a bound on open folders.
    int HandleFor(QStringView folder)
    {
        if (folder == mLastFolder) {
            return mLastHandle;
        }
        mLastFolder = folder.toString();
        auto known = mHandles.find(mLastFolder);
        if (known == mHandles.end()) {
            mHandles.insert(mLastFolder, kSeenOnce);
            mLastHandle = -1;
            return mLastHandle;
        }
        if (*known == kSeenOnce) {
            *known = -1;
            if (mOpened < kMostOpen) {
                *known = ::open(QFile::encodeName(mLastFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                mOpened += *known >= 0 ? 1 : 0;
            }
        }
        mLastHandle = *known;
        return mLastHandle;
    }

private:
    static constexpr int kSeenOnce = -2;
    static constexpr int kMostOpen = 64;
    QHash<QString, int> mHandles;
    QString mLastFolder;
    int mLastHandle = -1;
    int mOpened = 0;
};

// fstatat(2) of a name in an open folder. A short ASCII name, the usual
// one, is passed from the stack: a pass looks at a thousand of them.
int LinkStatInFolder(int folder, QStringView name, struct stat& info)
{
    char bytes[256];
    if (name.size() < qsizetype(sizeof bytes)) {
        qsizetype i = 0;
        for (; i < name.size() && name[i].unicode() - 1u < 0x7Fu; ++i) {
            bytes[i] = char(name[i].unicode());
        }
        if (i == name.size()) {
            bytes[i] = '\0';
            return ::fstatat(folder, bytes, &info, AT_SYMLINK_NOFOLLOW);
        }
    }
    return ::fstatat(folder, QFile::encodeName(name.toString()).constData(), &info, AT_SYMLINK_NOFOLLOW);
}

// lstat(2), inside a folder the pass keeps open when there is one.
int LinkStatInPass(FileLookupPass* pass, const QString& path, struct stat& info)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QStringView name = QStringView(path).mid(slash + 1);
    // Only "/folder/name": a trailing slash, "." or ".." would change what
    // the last part means.
    if (pass && slash > 0 && path.startsWith(QLatin1Char('/')) && !name.isEmpty() && name != u"." && name != u"..") {
        std::shared_ptr<void>& state = pass->BackEndState();
        if (!state) {
            state = std::make_shared<PassFolders>();
        }
        const int folder = static_cast<PassFolders*>(state.get())->HandleFor(QStringView(path).left(slash));
        if (folder >= 0) {
            return LinkStatInFolder(folder, name, info);
        }
    }
    return ::lstat(QFile::encodeName(path).constData(), &info);
}

} // namespace

PathFacts StatPathFacts(const QString& path)
{
    FileLookupPass* pass = FileLookupPass::Current();
    if (pass) {
        if (const PathFacts* known = pass->Find(path)) {
            return *known;
        }
    }
    PathFacts facts;
    struct stat info {};
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0) {
        facts = StatBufferFacts(info);
    }
    if (pass) {
        pass->Keep(path, facts);
    }
    return facts;
}

} // namespace Platform::Linux

namespace Platform {

PathFacts LookAtPath(const QString& path)
{
    return Linux::StatPathFacts(path);
}

PathFacts LookAtItem(const QString& path)
{
    FileLookupPass* pass = FileLookupPass::Current();
    bool added = false;
    PathFacts* kept = pass ? &pass->Slot(path, added) : nullptr;
    if (kept && !added && kept->NoLinkThere) {
        return *kept;
    }
    PathFacts facts;
    struct stat info {};
    if (!path.isEmpty() && Linux::LinkStatInPass(pass, path, info) == 0) {
        facts = Linux::StatBufferFacts(info);
    }
    facts.NoLinkThere = !facts.IsLink && facts.Exists;
    // What lstat cannot find, stat cannot either. The look at a link says
    // nothing of where it leads, so it is not kept.
    if (kept && (facts.NoLinkThere || !facts.Exists)) {
        *kept = facts;
    } else if (kept && added) {
        pass->Forget(path);
    }
    return facts;
}

} // namespace Platform

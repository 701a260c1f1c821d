#include "platform/linux/StatPathFacts.h"

#include <QFile>

#include <sys/stat.h>

namespace Platform::Linux {

namespace {

PathFacts StatBufferFacts(const struct stat& info)
{
    PathFacts facts;
    facts.Exists = true;
    facts.IsFile = S_ISREG(info.st_mode);
    facts.IsLink = S_ISLNK(info.st_mode);
    facts.Device = static_cast<quint64>(info.st_dev);
    facts.Inode = static_cast<quint64>(info.st_ino);
    return facts;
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

PathFacts LookAtItem(const QString& path)
{
    FileLookupPass* pass = FileLookupPass::Current();
    if (pass) {
        const PathFacts* known = pass->Find(path);
        if (known && known->NoLinkThere) {
            return *known;
        }
    }
    PathFacts facts;
    struct stat info {};
    if (!path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        facts = Linux::StatBufferFacts(info);
    }
    facts.NoLinkThere = !facts.IsLink && facts.Exists;
    // What lstat cannot find, stat cannot either.
    if (pass && (facts.NoLinkThere || !facts.Exists)) {
        pass->Keep(path, facts);
    }
    return facts;
}

} // namespace Platform

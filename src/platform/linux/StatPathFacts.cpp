#include "platform/linux/StatPathFacts.h"

#include <QFile>

#include <sys/stat.h>

namespace Platform::Linux {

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
        facts.Exists = true;
        facts.IsFile = S_ISREG(info.st_mode);
        facts.Device = static_cast<quint64>(info.st_dev);
        facts.Inode = static_cast<quint64>(info.st_ino);
    }
    if (pass) {
        pass->Keep(path, facts);
    }
    return facts;
}

} // namespace Platform::Linux

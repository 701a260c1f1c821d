#include "catalog/CanonicalPathCache.h"

#include "catalog/ApplicationCatalog.h"
#include "platform/FileLookupPass.h"

#include <QDir>

QString CanonicalPathCache::CanonicalFile(const QString& path)
{
    // "." and ".." parts, doubled or trailing slashes and relative paths take
    // the full walk.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash == path.size() - 1 || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path) {
        return ApplicationCatalog::CanonicalFile(path);
    }
    // One look at the item itself tells a link, a missing item and the
    // item's facts, which the open lookup pass keeps for later looks.
    const Platform::PathFacts item = Platform::LookAtItem(path);
    if (item.IsLink) {
        return ApplicationCatalog::CanonicalFile(path);
    }
    if (!item.Exists) {
        return QString();
    }
    const QString folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
    auto known = mFolders.constFind(folder);
    if (known == mFolders.constEnd()) {
        known = mFolders.insert(folder, ApplicationCatalog::CanonicalFile(folder));
    }
    if (known->isEmpty()) {
        return ApplicationCatalog::CanonicalFile(path); // the folder went away meanwhile
    }
    if (*known == QStringView(path).left(slash) || (slash == 0 && *known == QStringLiteral("/"))) {
        return path; // no link on the way
    }
    const QString name = path.mid(slash + 1);
    QString canonical = known->endsWith(QLatin1Char('/')) ? *known + name : *known + QLatin1Char('/') + name;
    if (Platform::FileLookupPass* pass = Platform::FileLookupPass::Current()) {
        pass->Keep(canonical, item); // the same item, reached without links
    }
    return canonical;
}

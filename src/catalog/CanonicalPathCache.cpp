#include "catalog/CanonicalPathCache.h"

#include "catalog/ApplicationCatalog.h"

#include <QDir>
#include <QFileInfo>

QString CanonicalPathCache::CanonicalFile(const QString& path)
{
    // "." and ".." parts, doubled or trailing slashes and relative paths take
    // the full walk.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash == path.size() - 1 || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path) {
        return ApplicationCatalog::CanonicalFile(path);
    }
    const QFileInfo item(path);
    if (item.isSymLink()) {
        return ApplicationCatalog::CanonicalFile(path);
    }
    if (!item.exists()) {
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
    const QString name = path.mid(slash + 1);
    return known->endsWith(QLatin1Char('/')) ? *known + name : *known + QLatin1Char('/') + name;
}

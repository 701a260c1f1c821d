#include "catalog/CanonicalPathCache.h"

#include "catalog/ApplicationCatalog.h"
#include "platform/CleanPathText.h"
#include "platform/FileLookupPass.h"

QString CanonicalPathCache::CanonicalFile(const QString& path)
{
    // "." and ".." parts, doubled or trailing slashes and relative paths take
    // the full walk.
    if (!Platform::IsCleanAbsolutePath(path)) {
        return ApplicationCatalog::CanonicalFile(path);
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // One look at the item itself tells a link, a missing item and the
    // item's facts, which the open lookup pass keeps for later looks.
    const Platform::PathFacts item = Platform::LookAtItem(path);
    if (item.IsLink) {
        return ApplicationCatalog::CanonicalFile(path);
    }
    if (!item.Exists) {
        return QString();
    }
    // Paths of one folder tend to come together: the last folder is kept at hand.
    const QStringView folderView = slash == 0 ? QStringView(u"/") : QStringView(path).left(slash);
    if (!mHasLast || folderView != mLastFolder) {
        const QString folder = folderView.toString();
        auto known = mFolders.constFind(folder);
        if (known == mFolders.constEnd()) {
            known = mFolders.insert(folder, ApplicationCatalog::CanonicalFile(folder));
        }
        mLastFolder = folder;
        mLastCanonical = *known;
        mHasLast = true;
    }
    const QString& known = mLastCanonical;
    if (known.isEmpty()) {
        return ApplicationCatalog::CanonicalFile(path); // the folder went away meanwhile
    }
    if (known == folderView) {
        return path; // no link on the way
    }
    const QString name = path.mid(slash + 1);
    QString canonical = known.endsWith(QLatin1Char('/')) ? known + name : known + QLatin1Char('/') + name;
    if (Platform::FileLookupPass* pass = Platform::FileLookupPass::Current()) {
        pass->Keep(canonical, item); // the same item, reached without links
    }
    return canonical;
}

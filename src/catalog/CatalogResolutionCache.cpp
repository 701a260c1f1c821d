#include "catalog/CatalogResolutionCache.h"

#include "catalog/ApplicationCatalog.h"
#include "platform/BundleInspector.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {

QString RecordKey(const ApplicationEntry& record)
{
    const QChar kind = record.IsPinned || record.IsExcluded ? QLatin1Char('r') : QLatin1Char('o');
    return kind + record.Bookmark + QChar(0) + record.BundlePath + QChar(0) + record.BundleIdentifier;
}

} // namespace

CatalogResolutionCache& CatalogResolutionCache::Instance()
{
    static CatalogResolutionCache* cache = [] {
        auto* made = new CatalogResolutionCache();
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *cache;
}

void CatalogResolutionCache::Validate()
{
    const quint64 installed = Platform::Bundles().InstalledApplicationsGeneration();
    if (mChanged || installed != mInstalledGeneration) {
        Clear();
        mInstalledGeneration = installed;
    }
}

void CatalogResolutionCache::Clear()
{
    mResolutions.clear();
    mCanonical.clear();
    mIcons.clear();
    mChanged = false;
    if (mWatcher && !mWatched.isEmpty()) {
        mWatcher->removePaths(QStringList(mWatched.cbegin(), mWatched.cend()));
    }
    mWatched.clear();
}

void CatalogResolutionCache::Watch(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    if (!mWatcher) {
        mWatcher = new QFileSystemWatcher(this);
        connect(mWatcher, &QFileSystemWatcher::fileChanged, this, [this] { mChanged = true; });
        connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { mChanged = true; });
    }
    // The item itself, and its folder, which tells of items that come, go
    // or are renamed.
    const QFileInfo item(path);
    for (const QString& watched : {item.exists() ? item.absoluteFilePath() : QString(), item.absolutePath()}) {
        if (!watched.isEmpty() && !mWatched.contains(watched) && QFileInfo::exists(watched)) {
            mWatched.insert(watched);
            mWatcher->addPath(watched);
        }
    }
}

QString CatalogResolutionCache::ResolveFile(const ApplicationEntryRef& record)
{
    if (!record) {
        return QString();
    }
    const QString key = RecordKey(*record);
    const auto found = mResolutions.constFind(key);
    if (found != mResolutions.constEnd()) {
        if (record->IsPinned || record->IsExcluded) {
            if (!found->File.isEmpty()) {
                record->Title = found->Title;
            }
            record->BundlePath = found->BundlePath;
            record->Bookmark = found->Bookmark;
        }
        return found->File;
    }
    const QString before = record->BundlePath;
    const QString file = ApplicationCatalog::ResolveFile(record);
    Watch(before);
    Watch(file);
    mResolutions.insert(key, Resolution{file, record->Title, record->BundlePath, record->Bookmark});
    return file;
}

QString CatalogResolutionCache::CanonicalFile(const QString& path)
{
    const auto found = mCanonical.constFind(path);
    if (found != mCanonical.constEnd()) {
        return *found;
    }
    const QString canonical = ApplicationCatalog::CanonicalFile(path);
    Watch(path);
    Watch(canonical);
    mCanonical.insert(path, canonical);
    return canonical;
}

QIcon CatalogResolutionCache::IconForFile(const QString& path)
{
    const auto found = mIcons.constFind(path);
    if (found != mIcons.constEnd()) {
        return *found;
    }
    const QIcon icon = Platform::TheWorkspace().IconForFile(path);
    Watch(path);
    mIcons.insert(path, icon);
    return icon;
}

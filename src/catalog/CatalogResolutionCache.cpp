/*
 * Remembers the results of file look-ups and the texts of running rows between builds of the menu.
 * A build calls Validate first, which empties the tables if a watched path or the installed
 * applications changed, then asks for files, icons and rows, and finally drops running rows nobody
 * asked for. Each miss does the real work and, for file look-ups, watches the paths involved, so
 * that a later change marks the tables as stale. The tables have no locking and belong to the main
 * thread.
 */
#include "catalog/CatalogResolutionCache.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/CatalogRunning.h"
#include "platform/BundleInspector.h"
#include "platform/RunningApplication.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>

CatalogResolutionCache::RecordKey::RecordKey(const ApplicationEntry& record)
    : Stored(record.IsPinned || record.IsExcluded)
    , Bookmark(record.Bookmark)
    , BundlePath(record.BundlePath)
    , BundleIdentifier(record.BundleIdentifier)
{
}

CatalogResolutionCache& CatalogResolutionCache::Instance()
{
    static CatalogResolutionCache* cache = [] {
        auto* made = new CatalogResolutionCache();
        // The application object owns the cache and deletes it with its icons and watcher, so
        // Instance must not be used after that object is gone.
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *cache;
}

// The watcher's signals merely set a flag, and the tables are emptied here. Entries therefore
// don't vanish in the middle of a build that validates once at its start.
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
    mLookups.clear();
    mCanonical.clear();
    mIcons.clear();
    mRunning.clear();
    mChanged = false;
    // The watched paths go together with the results they guard. The look-ups that fill the tables
    // again also add their watches again.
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
    // or are renamed. When the folder is gone too, the nearest folder that
    // exists: it tells when the way back to the item is made again.
    const QFileInfo item(path);
    QString folder = item.absolutePath();
    // With /A/B/C.app and /A/B missing, the loop stops at /A if that exists. The root is its own
    // parent, which ends the loop in any case.
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    for (const QString& watched : {item.exists() ? item.absoluteFilePath() : QString(), folder}) {
        if (!watched.isEmpty() && !mWatched.contains(watched) && QFileInfo::exists(watched)) {
            mWatched.insert(watched);
            mWatcher->addPath(watched);
        }
    }
}

// Compares addresses, not characters. The key shares the record's text buffers, so writing to a
// record's field detaches it to a new address and the test fails. Equal texts at different
// addresses also fail, which costs just a hashed look-up.
bool CatalogResolutionCache::SameKeyTexts(const RecordKey& key, const ApplicationEntry& record)
{
    // The same characters in the same place and length: the same text.
    const auto same = [](const QString& held, const QString& field) {
        return held.size() == field.size() && (held.isEmpty() || held.constData() == field.constData());
    };
    return key.Stored == (record.IsPinned || record.IsExcluded) && same(key.BundlePath, record.BundlePath)
           && same(key.Bookmark, record.Bookmark) && same(key.BundleIdentifier, record.BundleIdentifier);
}

QString CatalogResolutionCache::Replay(const ApplicationEntryRef& record, const Resolution& found) const
{
    // Replaying what was learned mostly finds the same texts in place.
    const auto replay = [](QString& field, const QString& learned) {
        if (!field.isSharedWith(learned)) {
            field = learned;
        }
    };
    if (record->IsPinned || record->IsExcluded) {
        // A failed resolution keeps the record's title, but its path and bookmark are still
        // replayed.
        if (!found.File.isEmpty()) {
            replay(record->Title, found.Title);
        }
        replay(record->BundlePath, found.BundlePath);
        replay(record->Bookmark, found.Bookmark);
    }
    return found.File;
}

QString CatalogResolutionCache::ResolveFile(const ApplicationEntryRef& record)
{
    if (!record) {
        return QString();
    }
    // The table is keyed by address, which a new record may take over from a deleted one. The
    // comparison of texts is what makes a hit valid, and the stored pointer is never dereferenced.
    const auto lookup = mLookups.constFind(record.get());
    if (lookup != mLookups.constEnd() && SameKeyTexts(lookup->Key, *record)) {
        return Replay(record, lookup->Found);
    }
    // Addresses of deleted records pile up here, so the table has a bound: with 10 resolutions it
    // is emptied once it holds more than 276 look-ups.
    if (mLookups.size() > 2 * mResolutions.size() + 256) {
        mLookups.clear(); // records that are gone; only a shortcut is lost
    }
    RecordKey key(*record);
    const auto found = mResolutions.constFind(key);
    if (found != mResolutions.constEnd()) {
        const Resolution resolution = *found;
        mLookups.insert(record.get(), RecordLookup{std::move(key), resolution});
        return Replay(record, resolution);
    }
    // Resolving may rewrite the record's path, so the old one is kept to be watched as well; an
    // item that comes back to its old place then counts as a change. The key was taken before this
    // too. A record that was changed misses once under its new texts and is then answered from the
    // tables.
    const QString before = record->BundlePath;
    const QString file = ApplicationCatalog::ResolveFile(record);
    Watch(before);
    Watch(file);
    const Resolution resolution{file, record->Title, record->BundlePath, record->Bookmark};
    mResolutions.insert(key, resolution);
    mLookups.insert(record.get(), RecordLookup{std::move(key), resolution});
    return file;
}

QString CatalogResolutionCache::CanonicalFile(const QString& path)
{
    const auto found = mCanonical.constFind(path);
    if (found != mCanonical.constEnd()) {
        return *found;
    }
    const QString canonical = ApplicationCatalog::CanonicalFile(path);
    // Both ends are watched, since the given path may be a link and either side can change.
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

ApplicationEntryRef CatalogResolutionCache::RunningRow(const std::shared_ptr<Platform::RunningApplication>& application,
                                                       const QString& file)
{
    if (!application || file.isEmpty()) {
        return nullptr;
    }
    const auto found = mRunning.find(application.get());
    if (found != mRunning.end()) {
        const ApplicationEntry& row = *found->Row;
        // The address of the application alone is not enough: its name or file may have changed
        // since the template was made, so each text that went into the row is checked again.
        if (row.BundlePath == file && row.ProcessID == application->ProcessIdentifier()
            && row.BundleIdentifier == application->BundleIdentifier() && found->Name == application->LocalizedName()
            && found->LaunchDate == application->LaunchDate()) {
            found->Asked = mRunningRound;
            ApplicationEntryRef copy = row.Copy();
            copy->IsActive = application->IsActive();
            copy->IsHidden = application->IsHidden();
            copy->Icon = application->Icon();
            return copy;
        }
    }
    ApplicationEntryRef row = ApplicationCatalog::EntryForRunningAt(application, file);
    if (row) {
        // A copy is stored because the caller goes on to change the returned row, for example by
        // adding a label or a process id to its title.
        mRunning.insert(application.get(), RunningTemplate{row->Copy(), application->LocalizedName(),
                                                           application->LaunchDate(), mRunningRound});
    }
    return row;
}

void CatalogResolutionCache::DropUnaskedRunningRows()
{
    // Rows asked for in round 1 carry 1. This call keeps those and moves to round 2, so a row not
    // asked for by the next call still carries 1 and is removed then.
    const quint64 round = mRunningRound++;
    mRunning.removeIf([round](const auto& entry) { return entry.value().Asked != round; });
}

#include "platform/linux/XdgApplicationIndex.h"

#include "platform/linux/ProgramLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Platform::Linux {

namespace {

// A burst of changes (a package being installed) is read once.
constexpr int kIndexReloadDelayMs = 200;

// The entry file for the rest of a desktop id below one folder, where each
// "-" may stand for a subfolder.
QString FindEntryBelow(const QString& folder, const QString& rest)
{
    const QFileInfo direct(folder + QLatin1Char('/') + rest);
    if (direct.isFile()) {
        return direct.filePath();
    }
    for (qsizetype dash = rest.indexOf(QLatin1Char('-')); dash > 0; dash = rest.indexOf(QLatin1Char('-'), dash + 1)) {
        const QFileInfo sub(folder + QLatin1Char('/') + rest.left(dash));
        if (sub.isDir() && !sub.isSymLink()) {
            const QString found = FindEntryBelow(sub.filePath(), rest.mid(dash + 1));
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return QString();
}

// Folders are not followed deeper than this below an applications folder.
constexpr int kMostSubfolderDepth = 16;

// Every folder below, hidden ones and links to folders aside, as a directory
// iterator with those filters lists them. One listing per folder: an entry is
// looked at only when the listing does not say what it is, since an
// applications folder holds thousands of entry files and the walk is done
// before the tray icon.
void AppendSubfolders(const QString& folder, QStringList& paths, int depth = 0)
{
    if (depth >= kMostSubfolderDepth) {
        return;
    }
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing) {
        return;
    }
    QStringList found;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') {
            continue; // ".", ".." and hidden folders
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFolder = ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                       && S_ISDIR(info.st_mode);
        }
        if (isFolder) {
            found.append(folder + QLatin1Char('/') + QFile::decodeName(entry->d_name));
        }
    }
    ::closedir(listing);
    for (const QString& subfolder : std::as_const(found)) {
        paths.append(subfolder);
        AppendSubfolders(subfolder, paths, depth + 1);
    }
}

} // namespace

XdgApplicationIndex::XdgApplicationIndex(Reader reader)
    : mReader(std::move(reader))
{
}

XdgApplicationIndex::~XdgApplicationIndex()
{
    if (mLoading.valid()) {
        mLoading.wait();
    }
}

QStringList XdgApplicationIndex::ApplicationFolders()
{
    QStringList folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean)) {
            folders.append(clean);
        }
    }
    return folders;
}

QString XdgApplicationIndex::DesktopId(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& folder : ApplicationFolders()) {
        const QString prefix = folder + QLatin1Char('/');
        if (clean.startsWith(prefix)) {
            QString id = clean.mid(prefix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            return id;
        }
    }
    return QFileInfo(clean).fileName();
}

QString XdgApplicationIndex::EntryPath(const QString& desktopId)
{
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/'))) {
        return QString();
    }
    for (const QString& folder : ApplicationFolders()) {
        const QString found = FindEntryBelow(folder, desktopId);
        if (!found.isEmpty()) {
            return found;
        }
    }
    return QString();
}

XdgApplicationIndex::Snapshot XdgApplicationIndex::Load(const Reader& reader)
{
    Snapshot snapshot;
    snapshot.Programs = std::make_shared<ProgramLookup>();
    QSet<QString> seen;
    for (const QString& folder : ApplicationFolders()) {
        if (!QFileInfo(folder).isDir()) {
            continue;
        }
        QStringList files;
        // Without FollowSymlinks the walk does not enter links to folders.
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next());
        }
        files.sort(); // the directory's own order is arbitrary
        for (const QString& file : files) {
            QString id = QDir(folder).relativeFilePath(file);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id)) {
                continue; // an earlier folder overrides this entry
            }
            seen.insert(id);
            bool programMissing = false;
            BundleInfo info = reader(file, id, *snapshot.Programs, &programMissing);
            if (info.IsBundle) {
                snapshot.Applications.append(info);
            } else if (programMissing) {
                snapshot.Awaiting.append(Entry{file, id});
            }
        }
    }
    return snapshot;
}

void XdgApplicationIndex::StartLoading()
{
    if (mLoading.valid()) {
        return;
    }
    mLoadingGeneration = mGeneration;
    mLoading = std::async(std::launch::async, [reader = mReader] { return Load(reader); });
}

void XdgApplicationIndex::TakeLoaded()
{
    if (mRead && !mLoading.valid()) {
        return;
    }
    if (mLoading.valid()) {
        mLoaded = mLoading.get();
    }
    // A read that began before the last change is out of date.
    if (mLoadingGeneration != mGeneration) {
        StartLoading();
        mLoaded = mLoading.get();
    }
    mRead = true;
}

void XdgApplicationIndex::Preload()
{
    // Watched first: a change during the read is not missed.
    StartWatching();
    if (!mRead) {
        StartLoading();
    }
}

bool XdgApplicationIndex::Ready()
{
    if (mLoading.valid()) {
        if (mLoading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        if (mLoadingGeneration == mGeneration) {
            return true;
        }
        // Read before the last change: read again, on the worker.
        mLoading.get();
        StartLoading();
        return false;
    }
    if (mRead) {
        return true;
    }
    // A read is due; a burst of changes starts it once it is over.
    if (!mReload || !mReload->isActive()) {
        StartLoading();
    }
    return false;
}

QList<BundleInfo> XdgApplicationIndex::Applications()
{
    StartWatching();
    TakeLoaded();
    return mLoaded.Applications;
}

quint64 XdgApplicationIndex::Generation()
{
    StartWatching();
    return mGeneration;
}

bool XdgApplicationIndex::RecheckAwaiting()
{
    TakeLoaded();
    // Asked at every window that matches no entry: a look at the folders
    // where the programs were missing, unless one has changed.
    if (mLoaded.Awaiting.isEmpty() || (mLoaded.Programs && !mLoaded.Programs->MissingMayHaveCome())) {
        return false;
    }
    auto programs = std::make_shared<ProgramLookup>();
    bool installed = false;
    for (const Entry& entry : std::as_const(mLoaded.Awaiting)) {
        bool programMissing = false;
        if (mReader(entry.Path, entry.Identifier, *programs, &programMissing).IsBundle) {
            installed = true;
            break;
        }
    }
    // The folders as they are now, for the next question.
    mLoaded.Programs = std::move(programs);
    if (installed) {
        mRead = false;
        ++mGeneration;
    }
    return installed;
}

void XdgApplicationIndex::StartWatching()
{
    if (mWatcher) {
        return;
    }
    mWatcher = new QFileSystemWatcher(this);
    connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { NoteChange(); });
    QStringList paths;
    for (const QString& folder : ApplicationFolders()) {
        // The data folder too, so an applications folder made later is seen.
        const QString parent = QFileInfo(folder).absolutePath();
        if (QFileInfo(parent).isDir()) {
            paths.append(parent);
        }
        if (!QFileInfo(folder).isDir()) {
            continue;
        }
        paths.append(folder);
        AppendSubfolders(folder, paths);
    }
    paths.removeDuplicates();
    if (!paths.isEmpty()) {
        mWatcher->addPaths(paths);
    }
}

void XdgApplicationIndex::NoteChange()
{
    mRead = false;
    ++mGeneration;
    // Folders may have come or gone: watch the present set.
    const QStringList old = mWatcher->directories();
    if (!old.isEmpty()) {
        mWatcher->removePaths(old);
    }
    mWatcher->deleteLater();
    mWatcher = nullptr;
    StartWatching();
    // Read the folders again on the worker once the burst is over; a question
    // before then waits for that read.
    if (!mReload) {
        mReload = new QTimer(this);
        mReload->setSingleShot(true);
        mReload->setInterval(kIndexReloadDelayMs);
        connect(mReload, &QTimer::timeout, this, [this] {
            if (!mRead) {
                StartLoading();
            }
        });
    }
    mReload->start();
}

} // namespace Platform::Linux

#include "platform/linux/XdgApplicationIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QStandardPaths>

namespace Platform::Linux {

XdgApplicationIndex::XdgApplicationIndex(Reader reader)
    : mReader(std::move(reader))
{
}

XdgApplicationIndex::~XdgApplicationIndex() = default;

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

QList<BundleInfo> XdgApplicationIndex::Applications()
{
    StartWatching();
    if (mRead) {
        return mApplications;
    }
    mApplications.clear();
    QSet<QString> seen;
    for (const QString& folder : ApplicationFolders()) {
        if (!QFileInfo(folder).isDir()) {
            continue;
        }
        QStringList files;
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
            BundleInfo info = mReader(file, id);
            if (info.IsBundle) {
                mApplications.append(info);
            }
        }
    }
    mRead = true;
    return mApplications;
}

quint64 XdgApplicationIndex::Generation()
{
    StartWatching();
    return mGeneration;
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
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            paths.append(it.next());
        }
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
}

} // namespace Platform::Linux

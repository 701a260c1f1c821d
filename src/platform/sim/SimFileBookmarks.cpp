/*
 * Hands out bookmarks as a prefix plus a number that keys an entry in mEntries, so the data means
 * something only to the object that made it. MoveItem rewrites the entries' paths, which is how
 * Resolve finds a moved item. Access is counted per path, apart from the bookmarks.
 */
#include "platform/sim/SimFileBookmarks.h"

#include <QDir>
#include <QFileInfo>

namespace Platform::Sim {

namespace {
const QByteArray kPrefix = QByteArrayLiteral("simbookmark:");
}

QByteArray SimFileBookmarks::Create(const QString& path, BookmarkError& error)
{
    ++mCreateCount;
    if (mCreateError) {
        error = *mCreateError;
        return {};
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        error = {QStringLiteral("The file doesn't exist."), QStringLiteral("No bookmark for a missing item."), 4};
        return {};
    }
    // The first bookmark is "simbookmark:1", the next "simbookmark:2". Two for the same item are
    // separate entries.
    const QString id = QString::number(mNextId++);
    mEntries.insert(id, {QFileInfo(path).absoluteFilePath(), false});
    return kPrefix + id.toUtf8();
}

bool SimFileBookmarks::Resolve(const QByteArray& data, QString& path, bool& stale, BookmarkError& error)
{
    ++mResolveCount;
    path.clear();
    stale = false;
    // Success with an empty path, so callers must check the path as well as the result.
    if (mResolvesToNothing) {
        return true;
    }
    // Data without the prefix gives an empty id, which no entry has, so it fails as unknown.
    const QString id = data.startsWith(kPrefix) ? QString::fromUtf8(data.mid(kPrefix.size())) : QString();
    auto entry = mEntries.find(id);
    if (entry == mEntries.end()) {
        error = {QStringLiteral("The bookmark data is corrupted."), QStringLiteral("Unknown bookmark."), 259};
        return false;
    }
    if (!QFileInfo::exists(entry->Path)) {
        error = {QStringLiteral("The file doesn't exist."), QStringLiteral("The item was deleted."), 4};
        return false;
    }
    path = entry->Path;
    stale = entry->Moved || mAlwaysStale;
    return true;
}

bool SimFileBookmarks::StartAccessing(const QString& path)
{
    ++mStartCount;
    if (mRefuseAccess) {
        return false;
    }
    ++mOpenAccess[path];
    return true;
}

void SimFileBookmarks::StopAccessing(const QString& path)
{
    ++mStopCount;
    auto open = mOpenAccess.find(path);
    // The entry goes when its count reaches 0. A stop without a start adds to mStopCount but
    // leaves the open count alone.
    if (open != mOpenAccess.end() && --open.value() <= 0) {
        mOpenAccess.erase(open);
    }
}

bool SimFileBookmarks::MoveItem(const QString& from, const QString& to)
{
    const QString source = QFileInfo(from).absoluteFilePath();
    // Entries change only after the real rename worked, so a failed move leaves bookmarks as they
    // were.
    if (!QDir().rename(source, to)) {
        return false;
    }
    for (Entry& entry : mEntries) {
        if (entry.Path == source) {
            entry.Path = QFileInfo(to).absoluteFilePath();
            // Never cleared, so the old bookmark stays stale until the caller creates a new one.
            entry.Moved = true;
        }
    }
    return true;
}

int SimFileBookmarks::OpenAccessCount() const
{
    int total = 0;
    for (int count : mOpenAccess) {
        total += count;
    }
    return total;
}

} // namespace Platform::Sim

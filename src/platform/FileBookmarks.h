#pragma once

#include "platform/ServiceSlot.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// Why a bookmark could not be made or resolved.
struct BookmarkError {
    QString FailureReason;
    QString Description;
    qint64 Code = 0;
};

// Persistent references to files that find the item again after a move and
// hold access to it while it is in use.
class FileBookmarks {
public:
    virtual ~FileBookmarks() = default;

    // Bookmark data for the item; empty with error filled when none can be made.
    virtual QByteArray Create(const QString& path, BookmarkError& error) = 0;

    // Finds the item: false with error filled when it cannot be found; true
    // with its current path, which is empty when the data names no place.
    // Stale is set when the data should be made anew.
    virtual bool Resolve(const QByteArray& data, QString& path, bool& stale, BookmarkError& error) = 0;

    // Opens access to a resolved item; false when it is refused.
    virtual bool StartAccessing(const QString& path) = 0;
    virtual void StopAccessing(const QString& path) = 0;
};

inline FileBookmarks& Bookmarks()
{
    return ServiceSlot<FileBookmarks>::Get();
}

} // namespace Platform

#pragma once

#include "platform/FileBookmarks.h"

namespace Platform::Linux {

// A bookmark is the item's path with its device and inode numbers. It
// resolves to the same path while that still names an item; an item renamed
// within its folder is found again by its inode. Either way the bookmark is
// stale when the numbers no longer match. Linux has no sandbox, so access is
// always granted.
class InodeFileBookmarks final : public FileBookmarks {
public:
    QByteArray Create(const QString& path, BookmarkError& error) override;
    bool Resolve(const QByteArray& data, QString& path, bool& stale, BookmarkError& error) override;
    bool StartAccessing(const QString& path) override;
    void StopAccessing(const QString& path) override;
};

} // namespace Platform::Linux

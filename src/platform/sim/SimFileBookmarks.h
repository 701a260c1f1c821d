#pragma once

#include "platform/FileBookmarks.h"

#include <QHash>
#include <optional>

namespace Platform::Sim {

// Bookmarks that behave as the sandboxed service the program was made for:
// an item moved through MoveItem is found at its new place with the stale
// flag, a deleted item fails to resolve, creation, resolution and access can
// be refused, and every start and stop of access is counted.
class SimFileBookmarks final : public FileBookmarks {
public:
    QByteArray Create(const QString& path, BookmarkError& error) override;
    bool Resolve(const QByteArray& data, QString& path, bool& stale, BookmarkError& error) override;
    bool StartAccessing(const QString& path) override;
    void StopAccessing(const QString& path) override;

    // Renames the real item and lets its bookmarks follow it, marked stale.
    bool MoveItem(const QString& from, const QString& to);

    void SetCreateError(std::optional<BookmarkError> error) { mCreateError = std::move(error); }
    void SetResolvesToNothing(bool nothing) { mResolvesToNothing = nothing; }
    void SetAlwaysStale(bool stale) { mAlwaysStale = stale; }
    void SetRefuseAccess(bool refuse) { mRefuseAccess = refuse; }

    int CreateCount() const { return mCreateCount; }
    int ResolveCount() const { return mResolveCount; }
    int StartCount() const { return mStartCount; }
    int StopCount() const { return mStopCount; }
    // Starts not yet matched by a stop, over every item.
    int OpenAccessCount() const;

private:
    struct Entry {
        QString Path;
        bool Moved = false;
    };
    QHash<QString, Entry> mEntries;  // by bookmark id
    QHash<QString, int> mOpenAccess; // by path
    std::optional<BookmarkError> mCreateError;
    bool mResolvesToNothing = false;
    bool mAlwaysStale = false;
    bool mRefuseAccess = false;
    int mNextId = 1;
    int mCreateCount = 0;
    int mResolveCount = 0;
    int mStartCount = 0;
    int mStopCount = 0;
};

} // namespace Platform::Sim

#pragma once

#include "platform/FolderAccess.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <functional>

namespace Platform::Sim {

// An in-memory tree of absolute paths. Items keep the order in which they
// were added; every kind, identity, hidden and readable state can be set,
// including the packages and aliases Linux does not have.
class SimFolderAccess final : public FolderAccess {
public:
    std::shared_ptr<FolderItemHandle> OpenPath(const QString& path) override;
    std::shared_ptr<FolderItemHandle> OpenChild(const FolderItemHandle& folder, const QString& name) override;
    bool IsReadable(const FolderItemHandle& folder) override;
    std::unique_ptr<FolderListing> List(const FolderItemHandle& folder) override;

    // Adds the item and the folders above it; an empty identity makes one up.
    void Add(const QString& path, const QString& kind, const QString& identity = QString());
    void Remove(const QString& path);
    void SetHidden(const QString& path, bool hidden);
    void SetReadable(const QString& path, bool readable);
    // The listing of the folder throws after giving this many names.
    void SetListingFailsAfter(const QString& path, int names);
    // Called on the caller's thread with every path opened and every name a
    // listing gives, before it is given.
    void SetAccessHook(std::function<void(const QString& pathOrName)> hook);

private:
    struct Node {
        QString Kind;
        QString Identity;
        bool Hidden = false;
        bool Readable = true;
        int FailAfter = -1;
        QStringList Children;
    };
    friend class SimListing;

    QMutex mMutex;
    QHash<QString, Node> mNodes;
    int mNextIdentity = 1;
    std::function<void(const QString&)> mHook;
};

} // namespace Platform::Sim

#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace Platform {

// What one look at a path found, links followed unless said otherwise.
struct PathFacts {
    bool Exists = false;
    bool IsFile = false;
    bool IsFolder = false;
    bool IsLink = false; // only from a look that does not follow the last link
    // The item exists and is no link: the facts hold both with and without
    // following links.
    bool NoLinkThere = false;
    quint64 Device = 0;
    quint64 Inode = 0;
};

// Within one pass over many paths (resolving the items of an import) the
// disk's answers for one path cannot usefully differ, so while a pass is open
// on this thread the back ends look at each path once and share what they
// found. It is dropped when the pass ends; an inner pass hides an outer one.
class FileLookupPass {
public:
    FileLookupPass();
    ~FileLookupPass();
    FileLookupPass(const FileLookupPass&) = delete;
    FileLookupPass& operator=(const FileLookupPass&) = delete;

    // The open pass of this thread, or null.
    static FileLookupPass* Current();

    const PathFacts* Find(const QString& path) const;
    void Keep(const QString& path, const PathFacts& facts);
    // The facts kept for the path, made empty (not Exists) with `added` set
    // when there were none: one look-up where Find and Keep take two. A slot
    // added but not wanted is given back with Forget.
    PathFacts& Slot(const QString& path, bool& added);
    void Forget(const QString& path);

    // What a back end keeps for the length of the pass (open folders it
    // looks in), released when the pass ends.
    std::shared_ptr<void>& BackEndState() { return mBackEndState; }

private:
    FileLookupPass* mOuter;
    QHash<QString, PathFacts> mFacts;
    std::shared_ptr<void> mBackEndState;
};

// The item at the path itself, its last part not followed when it is a
// link. A look that finds no link there also answers for the path with links
// followed, and the open pass keeps it for that.
PathFacts LookAtItem(const QString& path);
// The item the path leads to, links followed; once per open pass.
PathFacts LookAtPath(const QString& path);

} // namespace Platform

/*
 * Keeps a tree of nodes in a hash keyed by full path, where each folder lists its children's names
 * in order. Opening a path runs the hook, then copies the node into a handle; listing copies the
 * child names. Handles and listings therefore do not change with the tree, while IsReadable and
 * List look the handle's path up again. The mutex is not held while a hook runs.
 */
#include "platform/sim/SimFolderAccess.h"

#include <stdexcept>

namespace Platform::Sim {

namespace {

// Both /a and / give /, while /a/b gives /a.
QString ParentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

class SimItem final : public FolderItemHandle {
public:
    SimItem(QString path, QString kind, QString identity, bool hidden)
        : mPath(std::move(path))
        , mKind(std::move(kind))
        , mIdentity(std::move(identity))
        , mHidden(hidden)
    {
    }
    QString Path() const override { return mPath; }
    QString Kind() const override { return mKind; }
    QString Identity() const override { return mIdentity; }
    bool IsHidden() const override { return mHidden; }

private:
    QString mPath;
    QString mKind;
    QString mIdentity;
    bool mHidden;
};

} // namespace

// Walks a copy of the child names, so adding or removing items during the walk neither skips nor
// repeats a name. Its hook is the one set when the listing was made.
class SimListing final : public FolderListing {
public:
    SimListing(QStringList names, int failAfter, std::function<void(const QString&)> hook)
        : mNames(std::move(names))
        , mFailAfter(failAfter)
        , mHook(std::move(hook))
    {
    }
    bool Next(QString& name) override
    {
        // Checked before the end of the list: with two children and a limit of 2, the third call
        // throws rather than returning false. A negative limit never throws.
        if (mFailAfter >= 0 && mGiven >= mFailAfter) {
            throw std::runtime_error("Input/output error");
        }
        if (mGiven >= mNames.size()) {
            return false;
        }
        name = mNames.at(mGiven++);
        if (mHook) {
            mHook(name);
        }
        return true;
    }

private:
    QStringList mNames;
    int mFailAfter;
    std::function<void(const QString&)> mHook;
    int mGiven = 0;
};

std::shared_ptr<FolderItemHandle> SimFolderAccess::OpenPath(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        QMutexLocker lock(&mMutex);
        // Copied so it can run unlocked; a hook that calls Add or Remove would otherwise deadlock
        // on the non-recursive mutex.
        hook = mHook;
    }
    if (hook) {
        hook(path);
    }
    QMutexLocker lock(&mMutex);
    // Looked up after the hook, so an item the hook removes is reported as not there.
    const auto node = mNodes.constFind(path);
    if (node == mNodes.constEnd()) {
        return nullptr;
    }
    return std::make_shared<SimItem>(path, node->Kind, node->Identity, node->Hidden);
}

std::shared_ptr<FolderItemHandle> SimFolderAccess::OpenChild(const FolderItemHandle& folder, const QString& name)
{
    // A name with a slash would reach deeper than one level, so it is refused.
    if (folder.Kind() != QLatin1String("folder") || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        return nullptr;
    }
    // The root already ends in a slash; plain joining would look up //a instead of /a.
    return OpenPath(folder.Path() == QLatin1String("/") ? QLatin1Char('/') + name
                                                        : folder.Path() + QLatin1Char('/') + name);
}

bool SimFolderAccess::IsReadable(const FolderItemHandle& folder)
{
    QMutexLocker lock(&mMutex);
    const auto node = mNodes.constFind(folder.Path());
    return node != mNodes.constEnd() && node->Readable;
}

std::unique_ptr<FolderListing> SimFolderAccess::List(const FolderItemHandle& folder)
{
    QMutexLocker lock(&mMutex);
    const auto node = mNodes.constFind(folder.Path());
    if (node == mNodes.constEnd() || node->Kind != QLatin1String("folder") || !node->Readable) {
        return nullptr;
    }
    return std::make_unique<SimListing>(node->Children, node->FailAfter, mHook);
}

void SimFolderAccess::Add(const QString& path, const QString& kind, const QString& identity)
{
    if (path != QLatin1String("/") && !mNodes.contains(ParentOf(path))) {
        // Done before locking, because the recursive call takes the same mutex.
        Add(ParentOf(path), QStringLiteral("folder"));
    }
    QMutexLocker lock(&mMutex);
    // Adding a path again replaces kind and identity but keeps its children, flags and place among
    // its siblings.
    Node& node = mNodes[path];
    node.Kind = kind;
    node.Identity = identity.isEmpty() ? QStringLiteral("sim:%1").arg(mNextIdentity++) : identity;
    if (path != QLatin1String("/")) {
        QStringList& siblings = mNodes[ParentOf(path)].Children;
        if (!siblings.contains(NameOf(path))) {
            siblings.append(NameOf(path));
        }
    }
}

void SimFolderAccess::Remove(const QString& path)
{
    QMutexLocker lock(&mMutex);
    mNodes.remove(path);
    mNodes[ParentOf(path)].Children.removeAll(NameOf(path));
}

void SimFolderAccess::SetHidden(const QString& path, bool hidden)
{
    QMutexLocker lock(&mMutex);
    // The path must have been added first: operator[] would otherwise create a node with no kind
    // that no parent lists.
    mNodes[path].Hidden = hidden;
}

void SimFolderAccess::SetReadable(const QString& path, bool readable)
{
    QMutexLocker lock(&mMutex);
    mNodes[path].Readable = readable;
}

void SimFolderAccess::SetListingFailsAfter(const QString& path, int names)
{
    QMutexLocker lock(&mMutex);
    mNodes[path].FailAfter = names;
}

void SimFolderAccess::SetAccessHook(std::function<void(const QString& pathOrName)> hook)
{
    QMutexLocker lock(&mMutex);
    mHook = std::move(hook);
}

} // namespace Platform::Sim

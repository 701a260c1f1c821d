/*
 * Keeps a stack of open passes per thread, linked through mOuter, each with its own table of
 * facts. Passes must end in reverse order on their own thread, because the destructor just
 * restores the outer one.
 */
#include "platform/FileLookupPass.h"

namespace Platform {

namespace {

thread_local FileLookupPass* tOpenLookupPass = nullptr;

} // namespace

FileLookupPass::FileLookupPass()
    : mOuter(tOpenLookupPass)
{
    tOpenLookupPass = this;
}

FileLookupPass::~FileLookupPass()
{
    tOpenLookupPass = mOuter;
}

FileLookupPass* FileLookupPass::Current()
{
    return tOpenLookupPass;
}

const PathFacts* FileLookupPass::Find(const QString& path) const
{
    const auto found = mFacts.constFind(path);
    // Points into the hash, so a later insertion or removal may invalidate it.
    return found == mFacts.constEnd() ? nullptr : &found.value();
}

void FileLookupPass::Keep(const QString& path, const PathFacts& facts)
{
    mFacts.insert(path, facts);
}

PathFacts& FileLookupPass::Slot(const QString& path, bool& added)
{
    const qsizetype before = mFacts.size();
    PathFacts& facts = mFacts[path];
    // operator[] inserts default facts for an unknown path, so a grown size means a new slot.
    added = mFacts.size() != before;
    return facts;
}

void FileLookupPass::Forget(const QString& path)
{
    mFacts.remove(path);
}

} // namespace Platform

/*
 * Counts and drops the shared user names under gNameLock, since a reset deletes what the count
 * reads.
 */
#include "processes/ProcessNativeReaderBVKTesting.h"

#include "processes/ProcessNativeReaderBVKState.h"

namespace ProcessNativeReaderBVKTesting {

using namespace ProcessNativeReaderDetail;

int UserNameCacheCount()
{
    std::lock_guard guard(gNameLock);
    return gUserNames ? static_cast<int>(gUserNames->size()) : 0;
}

void ResetUserNameCache()
{
    std::lock_guard guard(gNameLock);
    delete gUserNames;
    // Without this the next count would read the deleted object.
    gUserNames = nullptr;
}

} // namespace ProcessNativeReaderBVKTesting

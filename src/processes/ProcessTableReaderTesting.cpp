/*
 * Counts and drops the shared table of user names under the lock the readers use; a table not yet
 * made counts as 0.
 */
#include "processes/ProcessTableReaderTesting.h"

#include "processes/ProcessTableReaderState.h"

namespace ProcessTableReaderTesting {

using namespace ProcessTableReaderDetail;

int UserNameCacheCount()
{
    std::lock_guard guard(gNameLock);
    return gUserNames ? static_cast<int>(gUserNames->size()) : 0;
}

void ResetUserNameCache()
{
    std::lock_guard guard(gNameLock);
    delete gUserNames;
    gUserNames = nullptr;
}

} // namespace ProcessTableReaderTesting

/*
 * Lets tests count and clear the shared user names.
 */
#pragma once

namespace ProcessTableReaderTesting {
int UserNameCacheCount();
void ResetUserNameCache();
} // namespace ProcessTableReaderTesting

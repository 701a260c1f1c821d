/*
 * Lets a caller count the cached user names and drop them.
 */
#pragma once

namespace ProcessNativeReaderBVKTesting {
int UserNameCacheCount();
void ResetUserNameCache();
} // namespace ProcessNativeReaderBVKTesting

/*
 * Puts the given byte count into the shared gFailWritesAfter value.
 */
#include "files/SafeSaveTesting.h"

#include "files/FileItemSaveState.h"

namespace SafeSaveTesting {

void FailWritesAfter(qint64 bytes)
{
    FileItems::Detail::gFailWritesAfter.store(bytes);
}

} // namespace SafeSaveTesting

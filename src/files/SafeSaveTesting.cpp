#include "files/SafeSaveTesting.h"

#include "files/FolderItemSaveState.h"

namespace SafeSaveTesting {

void FailWritesAfter(qint64 bytes)
{
    FolderItemExtension::Detail::gFailWritesAfter.store(bytes);
}

} // namespace SafeSaveTesting

#pragma once

#include "platform/FolderAccess.h"

namespace Platform::Linux {

// Items are held as O_PATH descriptors opened with O_NOFOLLOW, children are
// opened relative to their parent's descriptor, and facts come from statx on
// the open descriptor, so no link along a path is ever followed.
class PosixFolderAccess final : public FolderAccess {
public:
    std::shared_ptr<FolderItemHandle> OpenPath(const QString& path) override;
    std::shared_ptr<FolderItemHandle> OpenChild(const FolderItemHandle& folder, const QString& name) override;
    bool IsReadable(const FolderItemHandle& folder) override;
    std::unique_ptr<FolderListing> List(const FolderItemHandle& folder) override;
};

} // namespace Platform::Linux

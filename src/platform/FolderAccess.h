#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

#include <memory>

namespace Platform {

// One item on disk held open, so what is looked up through it can no longer
// be swapped along the way. Its facts are read from the open item itself,
// never through a symbolic link.
class FolderItemHandle {
public:
    virtual ~FolderItemHandle() = default;

    // Full path as it was opened.
    virtual QString Path() const = 0;
    // "folder", "file", "symlink"; "package" and "alias" only where the
    // desktop has them.
    virtual QString Kind() const = 0;
    // Volume and file number, and the birth time where the file system keeps
    // one, so a reused file number is not taken for the old file. Empty when
    // unknown.
    virtual QString Identity() const = 0;
    // The desktop hides the item beyond its dot name.
    virtual bool IsHidden() const = 0;
};

// The names of one folder in the order the file system gives them, read
// lazily so a listing can stop at its budget.
class FolderListing {
public:
    virtual ~FolderListing() = default;

    // False at the end. Throws std::runtime_error when the folder cannot be
    // read any further.
    virtual bool Next(QString& name) = 0;
    // False when the last name is not valid in the file-name encoding: it was
    // given with replacement characters and names no item.
    virtual bool NameIsExact() const { return true; }
};

// Looks up folder contents one level at a time. Safe from any thread.
class FolderAccess {
public:
    virtual ~FolderAccess() = default;

    // The item at an absolute path, not following a link at its last step;
    // null when there is none.
    virtual std::shared_ptr<FolderItemHandle> OpenPath(const QString& path) = 0;

    // The child of an open folder, never following a link; null when there is
    // none or the parent is not a folder.
    virtual std::shared_ptr<FolderItemHandle> OpenChild(const FolderItemHandle& folder, const QString& name) = 0;

    // Whether the user may list and enter the folder.
    virtual bool IsReadable(const FolderItemHandle& folder) = 0;

    // Starts listing the folder; null when the listing cannot start.
    virtual std::unique_ptr<FolderListing> List(const FolderItemHandle& folder) = 0;
};

inline FolderAccess& Folders()
{
    return ServiceSlot<FolderAccess>::Get();
}

} // namespace Platform

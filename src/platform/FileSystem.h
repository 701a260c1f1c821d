#pragma once

#include "platform/ServiceSlot.h"

#include <QIODevice>
#include <QString>

#include <memory>

namespace Platform {

// Owner, group and POSIX permission bits of a file.
struct FileOwnership {
    QString Owner;
    QString Group;
    uint Mode = 0; // permission bits, 07777 at most
};

// File-system facilities Qt does not offer.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // False when the item cannot be examined.
    virtual bool ReadOwnership(const QString& path, FileOwnership& ownership) = 0;

    // Sets what is given (mode when not 0, group and owner when not empty);
    // false with one sentence in error for the first step that failed.
    virtual bool ApplyOwnership(const QString& path, const FileOwnership& ownership, QString& error) = 0;

    // A folder only the current user can enter, for the program's temporary
    // files; made on first use. Empty with error filled when none is safe.
    virtual QString PrivateTemporaryFolder(QString& error) = 0;

    // The file opened for reading, checked to be a regular file on the very
    // descriptor that is read, so that a pipe or device put in its place
    // cannot hang or feed the reader. Null with a technical reason in error.
    virtual std::unique_ptr<QIODevice> OpenRegularFile(const QString& path, QString& error) = 0;
};

inline FileSystem& FileSys()
{
    return ServiceSlot<FileSystem>::Get();
}

} // namespace Platform

#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// A small file of outside origin (a preference file, a desktop entry, a text
// the user chose), read whole.
struct SmallFile {
    enum class Outcome { Read, Missing, Failed };

    Outcome Result = Outcome::Missing;
    QByteArray Bytes;
    // For Failed: the path and the reason ("<path> is not a regular file"),
    // as a part of a sentence.
    QString Error;
    // For Failed: the file holds more than the bytes allowed.
    bool TooLarge = false;
    // The identity of the file read, taken from the open file itself.
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
};

// Reads the file without ever blocking: it is opened non-blocking, only a
// regular file is read (a pipe or a device put in its place is refused), and
// one larger than maxBytes is refused. Missing is a path that does not exist,
// also when a folder on the way is missing. Files that report no size (those
// of /proc) are read to their end all the same.
SmallFile ReadSmallFile(const QString& path, qint64 maxBytes);

} // namespace Platform

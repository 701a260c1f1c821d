#pragma once

#include <QHash>
#include <QString>

namespace Platform::Linux {

// Finds the programs desktop entries name, each once: thousands of entries
// name a few hundred programs, and a PATH search is a stat per folder. It
// remembers the folders where a program was missing, so a later look can
// tell cheaply whether one may have come. Not for use by two threads at once.
class ProgramLookup {
public:
    // The file of a program as an entry writes it: an absolute path that is
    // an executable file, or a name found in PATH; empty when not installed
    // (also for a relative path with a slash, which names nothing).
    QString Find(const QString& program);

    // The program file with every link resolved; empty when not installed.
    QString RealFile(const QString& program);

    // Whether a folder where a program was missing has changed since it was
    // looked in, or changed so shortly before that a change may not show.
    bool MissingMayHaveCome() const;

private:
    struct FolderStamp {
        bool Exists = false;
        qint64 ChangedNs = 0;
        qint64 LookedNs = 0;
    };
    static FolderStamp StampOf(const QString& folder);
    void NoteMissing(const QString& program);

    QHash<QString, QString> mFound;
    QHash<QString, QString> mReal;
    QHash<QString, FolderStamp> mMissingFolders;
};

} // namespace Platform::Linux

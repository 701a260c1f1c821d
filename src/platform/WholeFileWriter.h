#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// How writing a file whole ended.
struct FileWriteOutcome {
    enum class Kind { Written, DiskFull, Exists, Failed };

    Kind Result = Kind::Failed;
    // For every other kind: the path and the reason ("<path>: No space left
    // on device"), as a part of a sentence.
    QString Error;
    // The system's error number behind the failure, 0 when there is none.
    int ErrorNumber = 0;

    bool Written() const { return Result == Kind::Written; }
    bool DiskFull() const { return Result == Kind::DiskFull; }
};

// Writes a file through a temporary file beside it ("<name>.Ab3xZ9") that
// takes the file's place only once every byte is on the disk: each write is
// checked, the file is synced and its size compared before the rename. A
// failed write, a full disk or a short file leave the old file as it was and
// remove the temporary one. Toolkit save files are not used: they can report
// a failed buffered write as a success and rename the short file into place.
class WholeFileWriter {
public:
    enum class Mode {
        // Replaces the file (the final file of a link), keeping its
        // permissions.
        Replace,
        // Replaces the item at the path itself, also a link or a pipe, never
        // the file a link names; the new file gets newFileMode.
        ReplaceItem,
        // Never replaces an existing item: Exists instead.
        NewOnly,
    };

    // newFileMode: the permissions of a file that did not exist, before the
    // umask.
    explicit WholeFileWriter(const QString& path, Mode mode = Mode::Replace, unsigned newFileMode = 0666);
    ~WholeFileWriter();

    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Makes the temporary file; false (with the outcome) when it cannot be.
    bool Open();
    // Appends the bytes; false once any write failed, and every later one is
    // refused.
    bool Write(const QByteArray& bytes);
    // Syncs the temporary file and checks its size: once it is true, only
    // Commit's rename is left, and the old item is still in place. False
    // (with the outcome) when the file is not whole on the disk.
    bool Seal();
    // Puts the file in place when everything was written (sealing it first);
    // otherwise removes the temporary file. Once only.
    FileWriteOutcome Commit();
    // Drops what was written; the old file stays.
    void Cancel();

    // The failure so far; Written while none happened.
    const FileWriteOutcome& Outcome() const { return mOutcome; }

private:
    void FailWith(int error);
    void Discard();

    QString mPath;
    QString mFinalPath;
    QString mTemporaryPath;
    Mode mMode;
    unsigned mNewFileMode;
    int mFd = -1;
    qint64 mWritten = 0;
    bool mFailed = false;
    bool mSealed = false;
    bool mDone = false;
    FileWriteOutcome mOutcome;
};

// Writes the bytes as the whole file, as WholeFileWriter does.
FileWriteOutcome WriteFileWhole(const QString& path, const QByteArray& bytes,
                                WholeFileWriter::Mode mode = WholeFileWriter::Mode::Replace,
                                unsigned newFileMode = 0666);

} // namespace Platform

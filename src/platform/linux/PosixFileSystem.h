/*
 * Declares the POSIX file system, whose temporary folder is remembered between calls.
 */
#pragma once

#include "platform/FileSystem.h"

#include <QMutex>

namespace Platform::Linux {

class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(QString programName);

    bool ReadOwnership(const QString& path, FileOwnership& ownership) override;
    bool ApplyOwnership(const QString& path, const FileOwnership& ownership, QString& error) override;
    QString PrivateTemporaryFolder(QString& error) override;
    std::unique_ptr<QIODevice> OpenRegularFile(const QString& path, QString& error) override;

private:
    QString mProgramName;
    // Held for the whole of PrivateTemporaryFolder, so concurrent callers do not race on
    // mTemporaryFolder.
    QMutex mMutex;
    // Empty until a folder has passed the privacy check.
    QString mTemporaryFolder;
};

} // namespace Platform::Linux

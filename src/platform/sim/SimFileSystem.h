#pragma once

#include "platform/FileSystem.h"

#include <QHash>
#include <QTemporaryDir>
#include <memory>

namespace Platform::Sim {

// Permission bits are real; owner and group changes are recorded rather than
// made, so tests need no privileges. The temporary folder is a fresh private
// folder per back end unless a test names one or makes it fail.
class SimFileSystem final : public FileSystem {
public:
    bool ReadOwnership(const QString& path, FileOwnership& ownership) override;
    bool ApplyOwnership(const QString& path, const FileOwnership& ownership, QString& error) override;
    QString PrivateTemporaryFolder(QString& error) override;
    std::unique_ptr<QIODevice> OpenRegularFile(const QString& path, QString& error) override;

    void SetTemporaryFolder(const QString& folder) { mTemporaryFolder = folder; }
    void SetTemporaryFolderError(const QString& error) { mTemporaryFolderError = error; }
    void SetOwnershipError(const QString& error) { mOwnershipError = error; }
    // Makes an item read as owned by these names.
    void SetOwnership(const QString& path, const QString& owner, const QString& group);
    struct Applied {
        QString Path;
        FileOwnership Ownership;
    };
    const QList<Applied>& AppliedOwnerships() const { return mApplied; }

private:
    struct Names {
        QString Owner;
        QString Group;
    };
    QHash<QString, Names> mNames;
    QString mTemporaryFolder;
    QString mTemporaryFolderError;
    QString mOwnershipError;
    std::unique_ptr<QTemporaryDir> mOwnFolder;
    QList<Applied> mApplied;
};

} // namespace Platform::Sim

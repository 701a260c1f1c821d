/*
 * Mixes the real file system with recorded names. Permission bits are read from and written to the
 * item itself, while owner and group go into mNames, keyed by absolute path, and win over the real
 * names on the next read. Each apply call is logged before anything can fail, and a scripted error
 * stops it before names or bits change.
 */
#include "platform/sim/SimFileSystem.h"

#include <QFile>
#include <QFileInfo>

namespace Platform::Sim {

namespace {

struct Bit {
    QFileDevice::Permission Permission;
    uint Mode;
};

// One row per rwx bit, used in both directions: 0640 becomes ReadOwner, WriteOwner and ReadGroup,
// and back.
constexpr Bit kBits[] = {
    {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
    {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
    {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001},
};

// The User flags have no row in the table, so they do not affect the mode.
uint ModeOf(QFileDevice::Permissions permissions)
{
    uint mode = 0;
    for (const Bit& bit : kBits) {
        if (permissions.testFlag(bit.Permission)) {
            mode |= bit.Mode;
        }
    }
    return mode;
}

QFileDevice::Permissions PermissionsOf(uint mode)
{
    QFileDevice::Permissions permissions;
    for (const Bit& bit : kBits) {
        if (mode & bit.Mode) {
            permissions |= bit.Permission;
        }
    }
    // Qt reports the owner's bits as the user's as well.
    if (mode & 0400)
        permissions |= QFileDevice::ReadUser;
    if (mode & 0200)
        permissions |= QFileDevice::WriteUser;
    if (mode & 0100)
        permissions |= QFileDevice::ExeUser;
    return permissions;
}

} // namespace

bool SimFileSystem::ReadOwnership(const QString& path, FileOwnership& ownership)
{
    const QFileInfo item(path);
    if (!item.exists()) {
        return false;
    }
    // The absolute path makes relative and absolute spellings share one entry, but does not
    // resolve symbolic links.
    const QString key = item.absoluteFilePath();
    ownership.Owner = mNames.contains(key) ? mNames.value(key).Owner : item.owner();
    ownership.Group = mNames.contains(key) ? mNames.value(key).Group : item.group();
    ownership.Mode = ModeOf(item.permissions());
    return true;
}

bool SimFileSystem::ApplyOwnership(const QString& path, const FileOwnership& ownership, QString& error)
{
    mApplied.append({QFileInfo(path).absoluteFilePath(), ownership});
    if (!mOwnershipError.isEmpty()) {
        error = mOwnershipError;
        return false;
    }
    const QString key = QFileInfo(path).absoluteFilePath();
    if (!ownership.Group.isEmpty() || !ownership.Owner.isEmpty()) {
        // Starts from the recorded names, or the real ones at first, so that changing only the
        // group keeps the owner.
        Names names = mNames.value(key, {QFileInfo(path).owner(), QFileInfo(path).group()});
        if (!ownership.Group.isEmpty())
            names.Group = ownership.Group;
        if (!ownership.Owner.isEmpty())
            names.Owner = ownership.Owner;
        mNames.insert(key, names);
    }
    // Mode 0 means leave the bits alone, so this call cannot clear every permission.
    if (ownership.Mode != 0 && !QFile::setPermissions(path, PermissionsOf(ownership.Mode))) {
        error = QStringLiteral("The permissions could not be set.");
        return false;
    }
    return true;
}

void SimFileSystem::SetOwnership(const QString& path, const QString& owner, const QString& group)
{
    mNames.insert(QFileInfo(path).absoluteFilePath(), {owner, group});
}

QString SimFileSystem::PrivateTemporaryFolder(QString& error)
{
    if (!mTemporaryFolderError.isEmpty()) {
        error = mTemporaryFolderError;
        return {};
    }
    if (!mTemporaryFolder.isEmpty()) {
        return mTemporaryFolder;
    }
    // Made on first need and kept, so later calls give the same folder; QTemporaryDir deletes it
    // when this object goes.
    if (!mOwnFolder) {
        mOwnFolder = std::make_unique<QTemporaryDir>();
    }
    if (!mOwnFolder->isValid()) {
        error = QStringLiteral("No temporary folder.");
        return {};
    }
    return mOwnFolder->path();
}

std::unique_ptr<QIODevice> SimFileSystem::OpenRegularFile(const QString& path, QString& error)
{
    // Tested before opening, since opening a named pipe for reading can block until a writer
    // comes. isFile follows symbolic links, so a link to a regular file passes.
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("not a regular file");
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        error = file->errorString();
        return nullptr;
    }
    return file;
}

} // namespace Platform::Sim

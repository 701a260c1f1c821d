/*
 * Checks how file ownership and mode are read and applied, and how a private temporary folder is
 * made below the user's runtime folder. The fixture points XDG_RUNTIME_DIR at a folder of its own,
 * so the tests never touch the real one, and puts the variable back afterwards. The folder tests
 * also prepare bad states, an existing folder opened to others and a symbolic link in its place,
 * and expect the first to be repaired and the second refused.
 */
#include "platform/linux/PosixFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir().mkpath(Path(QStringLiteral("runtime")));
        // Gives the folder mode 0700, which the XDG rules require of a runtime folder, whatever
        // the umask of the test run.
        QFile::setPermissions(Path(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", Path(QStringLiteral("runtime")).toLocal8Bit());
    }
    void TearDown() override
    {
        // A null result means that the variable was not set at all, which differs from set but
        // empty, so it is removed again instead of being set to an empty text.
        if (mOldRuntime.isNull()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", mOldRuntime);
        }
    }
    QString Path(const QString& name) const { return QDir(mFolder.path()).filePath(name); }

    QTemporaryDir mFolder;
    QByteArray mOldRuntime;
};

TEST_F(PosixFiles, ReadsAndAppliesOwnership)
{
    Platform::Linux::PosixFileSystem files(QStringLiteral("vantrel-test"));
    const QString file = Path(QStringLiteral("f.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    // Read and write for the owner plus read for the group is the 0640 expected below. Setting it
    // explicitly keeps the umask out of the result.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    Platform::FileOwnership ownership;
    ASSERT_TRUE(files.ReadOwnership(file, ownership));
    EXPECT_EQ(ownership.Owner, QFileInfo(file).owner());
    EXPECT_EQ(ownership.Group, QFileInfo(file).group());
    EXPECT_EQ(ownership.Mode, 0640u);

    ownership.Mode = 0600;
    QString error;
    ASSERT_TRUE(files.ApplyOwnership(file, ownership, error)) << error.toStdString();
    Platform::FileOwnership after;
    ASSERT_TRUE(files.ReadOwnership(file, after));
    EXPECT_EQ(after.Mode, 0600u);
    EXPECT_EQ(after.Owner, ownership.Owner);

    // No such account exists, so the name cannot be turned into a user id and the call has to fail
    // with a reason.
    ownership.Owner = QStringLiteral("no-such-user-of-vantrel");
    EXPECT_FALSE(files.ApplyOwnership(file, ownership, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(files.ReadOwnership(Path(QStringLiteral("missing")), after));
}

TEST_F(PosixFiles, TemporaryFolderIsPrivate)
{
    Platform::Linux::PosixFileSystem files(QStringLiteral("vantrel-test"));
    QString error;
    const QString folder = files.PrivateTemporaryFolder(error);
    ASSERT_EQ(folder, Path(QStringLiteral("runtime/vantrel-test"))) << error.toStdString();
    // The mask picks some of the bits for group and others; none of them may be set.
    EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    // Opened up by someone: closed again before use.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // A new object, so the folder is examined again and the answer cannot come from an earlier
    // call.
    Platform::Linux::PosixFileSystem again(QStringLiteral("vantrel-test"));
    EXPECT_EQ(again.PrivateTemporaryFolder(error), folder);
    EXPECT_FALSE(QFile::permissions(folder).testFlag(QFileDevice::ReadOther));
}

TEST_F(PosixFiles, APlantedLinkIsRefused)
{
    QDir().mkpath(Path(QStringLiteral("elsewhere")));
    // The link leads to an ordinary folder of the same user, so a check that followed it would
    // find nothing wrong. The link itself has to be noticed.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("elsewhere")), Path(QStringLiteral("runtime/vantrel-test"))));
    Platform::Linux::PosixFileSystem files(QStringLiteral("vantrel-test"));
    QString error;
    EXPECT_TRUE(files.PrivateTemporaryFolder(error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

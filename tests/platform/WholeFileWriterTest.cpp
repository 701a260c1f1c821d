// What a writer of whole files keeps of the file it replaces. The full disk
// itself is shown on a real tmpfs (catalog.CatalogFullDisk).
#include "platform/WholeFileWriter.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Platform::FileWriteOutcome;
using Platform::WholeFileWriter;
using Platform::WriteFileWhole;

class WholeFileWriterTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return TestSupport::WriteFileIn(mFolder, name, bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static unsigned ModeOf(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    QStringList Names() const { return QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir mFolder;
};

// A file the user keeps elsewhere through a link is replaced there, with its
// permissions; the link stays a link.
TEST_F(WholeFileWriterTest, ReplacingKeepsPermissionsAndFollowsALink)
{
    const QString target = Write(QStringLiteral("real.plist"), "old");
    ASSERT_TRUE(
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QString link = mFolder.filePath(QStringLiteral("link.plist"));
    ASSERT_TRUE(QFile::link(target, link));

    const FileWriteOutcome outcome = WriteFileWhole(link, "new contents");
    ASSERT_TRUE(outcome.Written()) << outcome.Error.toStdString();
    EXPECT_EQ(Read(target), QByteArray("new contents"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Names(), QStringList({QStringLiteral("link.plist"), QStringLiteral("real.plist")}));
}

// The item at the path itself is replaced, here a link, and only at the
// commit: once sealed the new file is whole while the old item is still in
// place, to be moved aside by the caller.
TEST_F(WholeFileWriterTest, ReplacingTheItemReplacesALinkItselfAtTheCommit)
{
    const QString target = Write(QStringLiteral("real.plist"), "old");
    const QString link = mFolder.filePath(QStringLiteral("link.plist"));
    ASSERT_TRUE(QFile::link(target, link));

    WholeFileWriter writer(link, WholeFileWriter::Mode::ReplaceItem, 0600);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("new contents"));
    ASSERT_TRUE(writer.Seal());
    EXPECT_FALSE(writer.Write("more")) << "a sealed file takes nothing more";
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "still in place";
    EXPECT_EQ(Names().size(), 3) << "the link, its file and the sealed temporary file";
    const QString aside = mFolder.filePath(QStringLiteral("link.plist.aside"));
    ASSERT_TRUE(QFile::rename(link, aside));

    const FileWriteOutcome outcome = writer.Commit();
    ASSERT_TRUE(outcome.Written()) << outcome.Error.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(link), QByteArray("new contents"));
    EXPECT_EQ(ModeOf(link), 0600u);
    EXPECT_EQ(Read(target), QByteArray("old"));
    EXPECT_EQ(QFileInfo(aside).symLinkTarget(), target);
    EXPECT_EQ(Names(), QStringList({QStringLiteral("link.plist"), QStringLiteral("link.plist.aside"),
                                    QStringLiteral("real.plist")}));
}

TEST_F(WholeFileWriterTest, NewOnlyNeverReplacesAnItem)
{
    const QString taken = Write(QStringLiteral("report.txt"), "first");
    const FileWriteOutcome refused = WriteFileWhole(taken, "second", WholeFileWriter::Mode::NewOnly, 0600);
    EXPECT_EQ(refused.Result, FileWriteOutcome::Kind::Exists);
    EXPECT_EQ(Read(taken), QByteArray("first"));

    const QString fresh = mFolder.filePath(QStringLiteral("report_1.txt"));
    ASSERT_TRUE(WriteFileWhole(fresh, "second", WholeFileWriter::Mode::NewOnly, 0600).Written());
    EXPECT_EQ(Read(fresh), QByteArray("second"));
    EXPECT_EQ(ModeOf(fresh), 0600u);
    EXPECT_EQ(Names(), QStringList({QStringLiteral("report.txt"), QStringLiteral("report_1.txt")}));
}

// A writer that is cancelled, dropped or cannot start leaves the old file and
// nothing beside it.
TEST_F(WholeFileWriterTest, AnUnfinishedWriteLeavesTheOldFileAlone)
{
    const QString path = Write(QStringLiteral("download.bin"), "old");
    {
        WholeFileWriter cancelled(path);
        ASSERT_TRUE(cancelled.Open());
        EXPECT_TRUE(cancelled.Write("partial"));
        cancelled.Cancel();
        EXPECT_FALSE(cancelled.Write("more"));
    }
    {
        WholeFileWriter dropped(path);
        ASSERT_TRUE(dropped.Open());
        dropped.Write("partial");
    }
    EXPECT_EQ(Read(path), QByteArray("old"));
    EXPECT_EQ(Names(), QStringList({QStringLiteral("download.bin")}));

    const QString nowhere = mFolder.filePath(QStringLiteral("missing/file.txt"));
    const FileWriteOutcome missing = WriteFileWhole(nowhere, "x");
    EXPECT_EQ(missing.Result, FileWriteOutcome::Kind::Failed);
    EXPECT_TRUE(missing.Error.startsWith(nowhere + QStringLiteral(": "))) << missing.Error.toStdString();
    EXPECT_FALSE(missing.DiskFull());
}

} // namespace

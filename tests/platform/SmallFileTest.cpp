/*
 * Checks the capped file reader on real files, pipes and folders. Its result separates three
 * cases: contents that were read, nothing at the path, and something there that is refused with a
 * reason. The cap is tested from both sides, and files of /proc cover contents whose length is not
 * known beforehand.
 */
#include "platform/SmallFile.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Platform::ReadSmallFile;
using Platform::SmallFile;

// Each test gets a folder of its own, which is removed with the fixture.
class SmallFileTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return TestSupport::WriteFileIn(mFolder, name, bytes);
    }

    QTemporaryDir mFolder;
};

TEST_F(SmallFileTest, ReadsARegularFileWithItsIdentity)
{
    const QString path = Write(QStringLiteral("a.txt"), "contents");
    // The contents are exactly 8 bytes, so a file as large as the cap is still read.
    const SmallFile file = ReadSmallFile(path, 8);
    ASSERT_EQ(file.Result, SmallFile::Outcome::Read) << file.Error.toStdString();
    EXPECT_EQ(file.Bytes, QByteArray("contents"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The inode and size must be those of the file that stat sees at the same path.
    EXPECT_EQ(file.Inode, quint64(info.st_ino));
    EXPECT_EQ(file.Size, 8);

    // Files of /proc report no size yet have contents.
    const SmallFile status = ReadSmallFile(QStringLiteral("/proc/self/status"), 1024 * 1024);
    ASSERT_EQ(status.Result, SmallFile::Outcome::Read);
    EXPECT_TRUE(status.Bytes.startsWith("Name:"));
}

// Nothing at the path makes the read wait: a pipe with no writer is refused
// at once (a blocking open would wait for a writer for ever).
TEST_F(SmallFileTest, RefusesWhatIsNotASmallRegularFile)
{
    const QString pipe = mFolder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(mFolder.filePath(QStringLiteral("folder"))));
    // One byte more than the cap of 8 used below.
    const QString large = Write(QStringLiteral("large"), QByteArray(9, 'x'));

    // A path below a missing folder, or below a regular file, can lead to nothing, so it counts as
    // Missing with no error text. Failed is for things that exist but are refused, and its message
    // starts with the path.
    const struct {
        QString Path;
        SmallFile::Outcome Result;
        QString Error;
    } cases[] = {
        {pipe, SmallFile::Outcome::Failed, pipe + QStringLiteral(" is not a regular file")},
        {mFolder.filePath(QStringLiteral("folder")), SmallFile::Outcome::Failed,
         mFolder.filePath(QStringLiteral("folder")) + QStringLiteral(" is not a regular file")},
        {large, SmallFile::Outcome::Failed, large + QStringLiteral(" is too large")},
        {mFolder.filePath(QStringLiteral("missing")), SmallFile::Outcome::Missing, QString()},
        {mFolder.filePath(QStringLiteral("missing/below")), SmallFile::Outcome::Missing, QString()},
        {large + QStringLiteral("/below"), SmallFile::Outcome::Missing, QString()},
    };
    for (const auto& c : cases) {
        const SmallFile file = ReadSmallFile(c.Path, 8);
        EXPECT_EQ(file.Result, c.Result) << c.Path.toStdString();
        EXPECT_EQ(file.Error, c.Error);
        // A refused file yields no bytes at all, not the part that would have fitted.
        EXPECT_TRUE(file.Bytes.isEmpty());
    }
    // A file of /proc larger than the cap, found only while reading.
    EXPECT_EQ(ReadSmallFile(QStringLiteral("/proc/self/status"), 16).Result, SmallFile::Outcome::Failed);
}

} // namespace

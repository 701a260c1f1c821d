/*
 * Saves text over files on disk and checks that the destination ends up with either the whole new
 * content or the whole old content, with no temporary file beside it. Writes can be made to fail
 * after a set number of bytes, which is how the failure paths are reached. Errors are then looked
 * for in one of two places, the shown messages or the log, depending on the flag passed to the
 * call. That flag has opposite senses: true shows errors in SaveInfoToFile, but keeps them to the
 * log in ApplyTempFile.
 */
#include "files/FileItemSave.h"
#include "files/SafeSaveTesting.h"
#include "support/FilesFixture.h"

using namespace FileItems;

namespace {

class SafeSave : public TestSupport::FilesFixture {
protected:
    void TearDown() override
    {
        // The write limit lives outside the fixture object, so one left set would make saves in
        // later tests fail too.
        SafeSaveTesting::FailWritesAfter(-1);
        FilesFixture::TearDown();
    }

    // Items in the folder other than the expected ones (temporary leftovers).
    QStringList Others(const QString& folder, const QStringList& expected) const
    {
        // Hidden entries are listed as well, since a leftover temporary file may have a name that
        // starts with a dot.
        QStringList names = QDir(Path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : expected) {
            names.removeAll(name);
        }
        // Empty means no leftovers. An expected file that is missing goes unnoticed here, so the
        // tests read the destination separately.
        return names;
    }
};

TEST_F(SafeSave, CreatesANewDestination)
{
    const QString destination = Path(QStringLiteral("out/new.txt"));
    // Only the folder is made. The destination itself must not exist, or this would test replacing
    // a file.
    QDir().mkpath(Path(QStringLiteral("out")));
    ASSERT_TRUE(SaveInfoToFile(QFileInfo(destination), QStringLiteral("hello"), true, false));
    EXPECT_EQ(ReadBytes(destination), QByteArray("hello"));
    EXPECT_TRUE(Others(QStringLiteral("out"), {QStringLiteral("new.txt")}).isEmpty());
    EXPECT_TRUE(FileSys->AppliedOwnerships().isEmpty()); // nothing to restore
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SafeSave, KeepsModeOwnerAndGroupOfTheOldFile)
{
    const QString destination = WriteFile(QStringLiteral("out/private.txt"), "old");
    // Owner-only access is narrower than what a new file usually gets, so a replacement that kept
    // its default mode would be caught below.
    ASSERT_TRUE(QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The owner and group are set in the simulated service, because changing them on a real file
    // normally needs special rights.
    FileSys->SetOwnership(destination, QStringLiteral("alice"), QStringLiteral("staff"));

    ASSERT_TRUE(SaveInfoToFile(QFileInfo(destination), QStringLiteral("new"), false, false));
    EXPECT_EQ(ReadBytes(destination), QByteArray("new"));
    const QFileDevice::Permissions groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masks out the owner's bits; nothing may be left for the group or others.
    EXPECT_EQ(QFile::permissions(destination) & groupAndOthers, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(destination).testFlag(QFileDevice::ReadOwner));
    ASSERT_EQ(FileSys->AppliedOwnerships().size(), 1);
    const auto& applied = FileSys->AppliedOwnerships().first();
    EXPECT_EQ(applied.Path, destination);
    EXPECT_EQ(applied.Ownership.Owner, QStringLiteral("alice"));
    EXPECT_EQ(applied.Ownership.Group, QStringLiteral("staff"));
    // Octal 0600 is the owner's read bit 0400 plus the write bit 0200, the same mode that was set
    // on the old file.
    EXPECT_EQ(applied.Ownership.Mode, 0600u);
    EXPECT_TRUE(Others(QStringLiteral("out"), {QStringLiteral("private.txt")}).isEmpty());
}

TEST_F(SafeSave, AFailedOwnerChangeKeepsTheNewContent)
{
    const QString destination = WriteFile(QStringLiteral("shared.txt"), "old");
    FileSys->SetOwnershipError(QStringLiteral("The owner could not be set: Operation not permitted."));
    // The save still counts as successful when only the owner could not be restored. Although this
    // call asks for errors to be shown, that one goes to the log alone.
    EXPECT_TRUE(SaveInfoToFile(QFileInfo(destination), QStringLiteral("new"), true, false));
    EXPECT_EQ(ReadBytes(destination), QByteArray("new"));
    EXPECT_TRUE(Shown.isEmpty());
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines().first().contains(QStringLiteral("Operation not permitted")));
}

TEST_F(SafeSave, WritesTheMarkOfTheTextsEncoding)
{
    const QString wide = Path(QStringLiteral("wide.txt"));
    // In UTF-16LE the letter A is the bytes 41 00. The length is given because the zero byte would
    // otherwise end the string after one byte.
    const EncodedText text{QByteArray("A\0", 2), TextEncoding::UTF16LE};
    ASSERT_TRUE(SaveInfoToFile(QFileInfo(wide), text, false, false));
    // Two mark bytes, FF FE, and two text bytes make 4. The literal is split because a hex escape
    // takes in every hex digit that follows, and A is one.
    EXPECT_EQ(ReadBytes(wide), QByteArray("\xFF\xFE"
                                          "A\0",
                                          4));
    // The last argument leaves the mark out. The file also shrinks from 4 bytes to 2, so nothing
    // of the longer content may remain.
    ASSERT_TRUE(SaveInfoToFile(QFileInfo(wide), text, false, true));
    EXPECT_EQ(ReadBytes(wide), QByteArray("A\0", 2));
    // U+00E9 becomes the two bytes C3 A9 in UTF-8. No mark is written for this text, although the
    // flags are the same as in the first save.
    ASSERT_TRUE(SaveInfoToFile(QFileInfo(wide), QStringLiteral("\u00e9"), false, false));
    EXPECT_EQ(ReadBytes(wide), QByteArray("\xC3\xA9"));
}

// Root may write anywhere, so a full device is simulated at the writer: the
// write stops half way, as it would with no space left.
TEST_F(SafeSave, AFailedWriteLeavesTheOldFileWhole)
{
    const QString destination = WriteFile(QStringLiteral("out/report.txt"), "the old report");
    // The limit of 4 bytes falls inside the 24 characters of the new text, so the write starts but
    // cannot finish.
    SafeSaveTesting::FailWritesAfter(4);
    EXPECT_FALSE(SaveInfoToFile(QFileInfo(destination), QStringLiteral("a much longer new report"), true, false));
    EXPECT_EQ(ReadBytes(destination), QByteArray("the old report"));
    EXPECT_TRUE(Others(QStringLiteral("out"), {QStringLiteral("report.txt")}).isEmpty());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().startsWith(QStringLiteral("There was an error writing to the destination file.\n\n"
                                                        "Error Number: -34\nError Message: ")));
    EXPECT_TRUE(Shown.first().contains(destination));
    // An error that was shown is not logged as well.
    EXPECT_TRUE(LogLines().isEmpty());
}

// A destination whose folder has become a file cannot be opened, whoever runs
// the test.
TEST_F(SafeSave, ADestinationThatCannotBeOpenedIsReported)
{
    WriteFile(QStringLiteral("notafolder"), "a file");
    const QString destination = Path(QStringLiteral("notafolder/report.txt"));
    EXPECT_FALSE(SaveInfoToFile(QFileInfo(destination), QStringLiteral("text"), false, false));
    // With the third argument false, the same error text goes to the log, and nothing is shown.
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines().first().startsWith(QStringLiteral("There was an error writing to the destination file.")));
    EXPECT_TRUE(LogLines().first().contains(destination));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("notafolder"))), QByteArray("a file"));
    EXPECT_TRUE(Shown.isEmpty());

    // A nil destination has its own message, which names no path.
    EXPECT_FALSE(SaveInfoToFile(QFileInfo(), QStringLiteral("text"), false, false));
    EXPECT_EQ(LogLines().last(), QStringLiteral("The destination location could not be found."));
}

TEST_F(SafeSave, ApplyTempFileReplacesAndRemovesTheTemporaryFile)
{
    const QString temp = WriteFile(QStringLiteral("tmp/BVKTemp-x"), "new content");
    const QString destination = WriteFile(QStringLiteral("out/dest.txt"), "old content");
    ASSERT_TRUE(ApplyTempFile(QFileInfo(temp), QFileInfo(destination), true));
    EXPECT_EQ(ReadBytes(destination), QByteArray("new content"));
    EXPECT_FALSE(QFileInfo::exists(temp));

    // The first call removed the temporary file, so repeating the same call now fails on its
    // source.
    EXPECT_FALSE(ApplyTempFile(QFileInfo(temp), QFileInfo(destination), true));
    EXPECT_EQ(LogLines().last(), QStringLiteral("The source file could not be found."));
    // Here the source is missing and the destination is nil. The message names the destination, so
    // that check comes before the one on the source.
    EXPECT_FALSE(ApplyTempFile(QFileInfo(temp), QFileInfo(), true));
    EXPECT_EQ(LogLines().last(), QStringLiteral("The destination location could not be found."));
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SafeSave, ApplyTempFileKeepsBothFilesWhenTheCopyFails)
{
    const QString temp = WriteFile(QStringLiteral("tmp/BVKTemp-y"), "new content");
    const QString destination = WriteFile(QStringLiteral("out/dest.txt"), "old content");
    // Stops the copy after 3 of the 11 bytes of "new content".
    SafeSaveTesting::FailWritesAfter(3);
    EXPECT_FALSE(ApplyTempFile(QFileInfo(temp), QFileInfo(destination), false));
    EXPECT_EQ(ReadBytes(destination), QByteArray("old content"));
    // The temporary file holds the only whole copy of the new content, so it may be removed only
    // after a copy that succeeded.
    EXPECT_EQ(ReadBytes(temp), QByteArray("new content"));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().startsWith(QStringLiteral("Failed to copy temporary file to destination file.\n\n"
                                                        "No space left on disk (code -34).")));
    EXPECT_TRUE(Shown.first().endsWith(QStringLiteral("From: ") + temp + QStringLiteral("\nTo: ") + destination));
}

} // namespace

/*
 * Tests how the text of a crash report becomes a file: the name built from a time, the suffix that
 * keeps saves of one second apart, the bytes written, the permissions and the refusals. The saves
 * take a fixed time instead of the clock, so the expected names can be spelled out in full. A save
 * answers with file info whose empty path means that nothing was saved; the reason, if there is
 * one to tell, is looked up in the log lines.
 */
#include "diagnostics/CrashReportFiles.h"

#include "diagnostics/DiagnosticsFixture.h"

using namespace TestSupport;

namespace {

class CrashReportFiles : public DiagnosticsFixture {};

// Month, day, hour, minute and second are all single digits, so a missing zero pad would show: the
// name must hold 2025-03-07_09-05-02.
const QDateTime kMorning(QDate(2025, 3, 7), QTime(9, 5, 2));

TEST_F(CrashReportFiles, NamesCarryTheLocalTimeOnA24HourClock)
{
    EXPECT_EQ(BugReporter::CrashReportBaseName(kMorning), QStringLiteral("CrashReport_2025-03-07_09-05-02"));
    EXPECT_EQ(BugReporter::CrashReportBaseName(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("CrashReport_2024-12-31_23-59-59"));
}

TEST_F(CrashReportFiles, SavesInTheSameSecondNeverOverwriteAndCreateTheFolders)
{
    ASSERT_FALSE(QFileInfo::exists(CrashFolder()));
    // All three are saved with kMorning, so their names collide: the first stays plain, the second
    // gets _1, the third _2. The ü takes two bytes in UTF-8 and so tells that encoding from
    // Latin-1.
    const QString texts[] = {QStringLiteral("first\nline"), QStringLiteral("second"), QStringLiteral("third ü")};
    QStringList names;
    for (const QString& text : texts) {
        const QFileInfo saved = BugReporter::SaveCrashReportToDisk(text, kMorning);
        ASSERT_FALSE(saved.filePath().isEmpty());
        names.append(saved.fileName());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("CrashReport_2025-03-07_09-05-02.txt"),
                                  QStringLiteral("CrashReport_2025-03-07_09-05-02_1.txt"),
                                  QStringLiteral("CrashReport_2025-03-07_09-05-02_2.txt")}));
    // Exactly the UTF-8 bytes: no header, no final line ending.
    EXPECT_EQ(ReadBytes(QDir(CrashFolder()).filePath(names[0])), QByteArray("first\nline"));
    EXPECT_EQ(ReadBytes(QDir(CrashFolder()).filePath(names[2])), QStringLiteral("third ü").toUtf8());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(CrashReportFiles, AFileInTheWayOfANameIsSkippedNotReplaced)
{
    QDir().mkpath(CrashFolder());
    WriteFile(QStringLiteral("data/com.brenvikapps.vantrel/Crash Reports/CrashReport_2025-03-07_09-05-02.txt"),
              "someone else's");
    // No save made the file in the way, so a free name has to be found by looking at the disk, not
    // by counting earlier saves.
    const QFileInfo saved = BugReporter::SaveCrashReportToDisk(QStringLiteral("new"), kMorning);
    EXPECT_EQ(saved.fileName(), QStringLiteral("CrashReport_2025-03-07_09-05-02_1.txt"));
    EXPECT_EQ(ReadBytes(QDir(CrashFolder()).filePath(QStringLiteral("CrashReport_2025-03-07_09-05-02.txt"))),
              QByteArray("someone else's"));
}

TEST_F(CrashReportFiles, FailuresWriteNothingAndSayWhyInTheLog)
{
    EXPECT_TRUE(BugReporter::SaveCrashReportToDisk(QString(), kMorning).filePath().isEmpty());
    EXPECT_TRUE(LogLines().isEmpty()) << "an empty text is not an error";
    EXPECT_FALSE(QFileInfo::exists(CrashFolder()));

    // A plain file now holds the folder's path, so the folder cannot be made. This needs the empty
    // save above to have left nothing there.
    WriteFile(QStringLiteral("data/com.brenvikapps.vantrel/Crash Reports"), "a file");
    EXPECT_TRUE(BugReporter::SaveCrashReportToDisk(QStringLiteral("text"), kMorning).filePath().isEmpty());
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("Crash Report destination is a file not a folder!")});
}

TEST_F(CrashReportFiles, OnlyTheUserCanReadThemInAFolderClosedToOthers)
{
    // A folder an earlier version left open, as a umask of 022 makes it.
    QDir().mkpath(CrashFolder());
    // These bits add up to 0755. The save has to narrow a folder that already exists to 0700.
    QFile::setPermissions(CrashFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::ExeOther);
    const QFileInfo saved = BugReporter::SaveCrashReportToDisk(QStringLiteral("stack"), kMorning);
    ASSERT_FALSE(saved.filePath().isEmpty());
    EXPECT_EQ(PosixMode(saved.filePath()), 0600);
    EXPECT_EQ(PosixMode(CrashFolder()), 0700);

    // With the folder gone, the next save has to create it, which is the other way to arrive at
    // 0700.
    QDir(CrashFolder()).removeRecursively();
    const QFileInfo first = BugReporter::SaveCrashReportToDisk(QStringLiteral("stack"), kMorning);
    EXPECT_EQ(PosixMode(first.filePath()), 0600);
    EXPECT_EQ(PosixMode(CrashFolder()), 0700) << "a new folder is made closed";
}

} // namespace

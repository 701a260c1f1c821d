/*
 * Tests how a crash log written by the system is found, checked, copied and offered to the user
 * once. Most tests put files into the simulated logs folder, run BugReporter::CrashLogCheck and
 * then compare four results: the forms opened, the copies in the crash folder, the stored receipt
 * and the log lines. The receipt is what links one check to the next, as it marks a log as already
 * imported. Where a file would have to change in the middle of a check, a facts hook alters what
 * the simulated service reports, counted by the number of reads.
 */
#include "diagnostics/NativeCrashImport.h"

#include "diagnostics/DiagnosticsFixture.h"

#include <QDateTime>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>

using namespace TestSupport;

namespace {

class NativeCrashImportTest : public DiagnosticsFixture {
protected:
    QString WriteLog(const QString& name, const QByteArray& bytes)
    {
        return WriteFile(QStringLiteral("state/DiagnosticReports/") + name, bytes);
    }
    QString StoredToken() { return CorePreferences::GetPrefsStrValue(PreferenceKeys::LastNativeCrashImportToken); }
};

TEST(NativeCrashNames, OnlyTheProgramsOwnLogsQualify)
{
    // The cases fix the form of a name: the program's name in its exact case, a hyphen or
    // underscore, then a digit, and .ips or .crash at the very end. The ending may be in capitals,
    // as Vantrel-1.IPS shows, but vantrel-1.ips fails on the name and Vantrel-1.ips.zip on the
    // ending.
    const struct {
        const char* Name;
        bool Qualifies;
    } cases[] = {
        {"Vantrel-2025-03-01-101010.ips", true},
        {"Vantrel_2025-03-01-101010_Mac.crash", true},
        {"Vantrel-1.IPS", true},
        {"vantrel-1.ips", false},
        {"VantrelHelper-1.ips", false},
        {"Vantrel-x.ips", false},
        {"Vantrel-.ips", false},
        {"Vantrel-1.ips.zip", false},
        {"Vantrel-1.txt", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativeCrashImport::NameQualifies(QString::fromLatin1(c.Name), QStringLiteral("Vantrel")), c.Qualifies)
            << c.Name;
    }
}

TEST(NativeCrashNames, TheReceiptFollowsNameDatesLengthAndContent)
{
    const QChar nul(0);
    // Both dates are written with six decimals, so 13 becomes 13.000000 and equal dates give equal
    // text. The parts are joined by NUL, which no file name can contain, so two different sets of
    // facts cannot run together into the same identity.
    const QString identity = NativeCrashImport::ReportIdentity(QStringLiteral("Vantrel-1.ips"), 12.5, 13, 950);
    EXPECT_EQ(identity, QStringLiteral("Vantrel-1.ips") + nul + QStringLiteral("12.500000") + nul
                            + QStringLiteral("13.000000") + nul + QStringLiteral("950"));
    const QString token = NativeCrashImport::ReceiptToken(identity, QStringLiteral("log"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{64}$")).match(token).hasMatch()) << token.toStdString();
    EXPECT_NE(token, NativeCrashImport::ReceiptToken(identity, QStringLiteral("log!")));
    // Only the length differs here, 951 for 950, while the content is the same: the facts count
    // towards the token on their own.
    EXPECT_NE(token, NativeCrashImport::ReceiptToken(NativeCrashImport::ReportIdentity(QStringLiteral("Vantrel-1.ips"),
                                                                                       12.5, 13, 951),
                                                     QStringLiteral("log")));
}

TEST_F(NativeCrashImportTest, ANewLogIsCopiedRecordedAndOfferedOnce)
{
    WriteLog(QStringLiteral("Vantrel-2026-12-17-101010-42.crash"), "Signal: SIGSEGV (11)\nCall stack:\n");
    BugReporter::CrashLogCheck();

    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0].Host, QStringLiteral("floating"));
    EXPECT_EQ(Opened[0].CrashLog, QStringLiteral("Signal: SIGSEGV (11)\nCall stack:\n"));
    ASSERT_EQ(CrashFiles().size(), 1);
    const QString copy = QDir(CrashFolder()).filePath(CrashFiles().first());
    EXPECT_EQ(ReadBytes(copy), QByteArray("Signal: SIGSEGV (11)\nCall stack:\n"));
    EXPECT_EQ(PosixMode(copy), 0600) << "the copy is the user's alone, as the log is";
    EXPECT_EQ(LastCrashReportPath(), QFileInfo(copy).absoluteFilePath());
    EXPECT_EQ(StoredToken().size(), 64);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::GlobalCrashedLastRun)) << "not touched";
    EXPECT_TRUE(LogLines().isEmpty());

    // Nothing on disk has changed, so the receipt stored by the first check is all that keeps the
    // second from making another copy and opening another form.
    BugReporter::CrashLogCheck();
    EXPECT_EQ(Opened.size(), 1) << "the same log is not offered again";
    EXPECT_EQ(CrashFiles().size(), 1);
}

TEST_F(NativeCrashImportTest, ALogThatGrewIsOfferedAgain)
{
    const QString log = WriteLog(QStringLiteral("Vantrel-1.ips"), "first part");
    BugReporter::CrashLogCheck();
    const QString firstToken = StoredToken();
    // Appending takes the log from 10 to 19 bytes under the same name. The length is part of the
    // identity, so the stored receipt no longer fits. The file is closed before the check so that
    // the added bytes have reached the disk.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" and more");
    file.close();
    BugReporter::CrashLogCheck();
    ASSERT_EQ(Opened.size(), 2);
    EXPECT_EQ(Opened[1].CrashLog, QStringLiteral("first part and more"));
    EXPECT_NE(StoredToken(), firstToken);
}

TEST_F(NativeCrashImportTest, AnImportedLogIsKnownAgainByItsFactsAndFirstKilobytes)
{
    // Past the receipt's kilobytes: a change there, with the same length
    // and dates, is only seen by reading the whole log.
    QByteArray text(NativeCrashImport::kReceiptHeadBytes + 5000, 'a');
    const QString log = WriteLog(QStringLiteral("Vantrel-2026-12-17-101010-42.crash"), text);
    BugReporter::CrashLogCheck();
    ASSERT_EQ(Opened.size(), 1);
    const QString receipt = StoredToken();

    const QByteArray path = QFile::encodeName(log);
    // The times are noted before the write, because writing moves the modification date, and that
    // date is part of the identity.
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The 16 bytes go in at 100 past the receipt's head, well inside the 5000 extra ones, so the
    // length stays as it was. ReadWrite opens the file without truncating it.
    file.seek(NativeCrashImport::kReceiptHeadBytes + 100);
    file.write("changed far down");
    file.close();
    // The order is fixed by utimensat: access time first, then modification time. They are put
    // back after the close, since a later write would move them again.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    // The counter is taken after the first check, so the one further read belongs to the second
    // check alone.
    const int headReads = Native->HeadReads();
    BugReporter::CrashLogCheck();
    EXPECT_EQ(Opened.size(), 1) << "known by its receipt, not read whole again";
    EXPECT_EQ(Native->HeadReads(), headReads + 1);
    EXPECT_EQ(StoredToken(), receipt);
}

TEST_F(NativeCrashImportTest, AReceiptOfAnEarlierVersionIsTakenOverWithoutAnOffer)
{
    const QString log = WriteLog(QStringLiteral("Vantrel-1.ips"), "imported before");
    Platform::NativeFileFacts facts;
    // The facts come from the same service the check uses, so the identity built here matches the
    // one the check works out for this log.
    ASSERT_TRUE(Native->ReadFacts(log, facts));
    const QString identity = NativeCrashImport::ReportIdentity(QStringLiteral("Vantrel-1.ips"), facts.Created,
                                                               facts.Modified, facts.Length);
    // This older kind of receipt covers the whole text. The check has to recognise it, offer
    // nothing, and store in its place the head receipt, which also takes in the file system and
    // file numbers.
    CorePreferences::SetPrefsValue(PreferenceKeys::LastNativeCrashImportToken,
                                   NativeCrashImport::ReceiptToken(identity, QStringLiteral("imported before")));
    BugReporter::CrashLogCheck();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(CrashFiles().isEmpty());
    EXPECT_EQ(StoredToken(), NativeCrashImport::HeadReceipt(identity, facts.FileSystemNumber, facts.FileNumber,
                                                            QByteArray("imported before")));
}

TEST_F(NativeCrashImportTest, OnlyTheNewestLogsByNameAreLookedAt)
{
    // Forty logs more than the limit. Numbering from 1000 keeps the numbers at four digits, so
    // that sorting by name is also sorting by number and the last one written is the one expected.
    const int count = NativeCrashImport::kMaxLogsLookedAt + 40;
    for (int n = 0; n < count; ++n) {
        WriteLog(QStringLiteral("Vantrel-2026-12-%1-101010-42.crash").arg(1000 + n), QByteArray::number(n));
    }
    // Written last, so its times are no older than the others', but 0 sorts before 2026 and the
    // limit cuts it off before its dates can count.
    WriteLog(QStringLiteral("Vantrel-0-old-name.crash"), "listed first by name, never looked at");
    BugReporter::CrashLogCheck();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0].CrashLog, QString::number(count - 1)) << "equal times go to the name sorted last";
    // The scan, the snapshot and the checks of the one chosen.
    EXPECT_LE(Native->FactReads(), NativeCrashImport::kMaxLogsLookedAt + 6);
}

TEST_F(NativeCrashImportTest, TheNewestLogWithinTwoWeeksIsChosenByCreationElseModification)
{
    const double now = double(QDateTime::currentSecsSinceEpoch());
    WriteLog(QStringLiteral("Vantrel-1.crash"), "old");
    WriteLog(QStringLiteral("Vantrel-2.crash"), "newer");
    WriteLog(QStringLiteral("Vantrel-3.crash"), "no creation date");
    WriteLog(QStringLiteral("Vantrel-4.crash"), "too old");
    // The ages in days are 3, 2, 1 and 15. Vantrel-3 has 0 for its creation date, so its
    // modification a day ago counts and it wins. Vantrel-4 was modified just now, yet its creation
    // date is there and lies past the 14 days, so it is out.
    Native->SetFactsHook([now](const QString& path, Platform::NativeFileFacts& facts) {
        const QString name = QFileInfo(path).fileName();
        if (name == QStringLiteral("Vantrel-1.crash")) {
            facts.Created = now - 3 * 86400;
        } else if (name == QStringLiteral("Vantrel-2.crash")) {
            facts.Created = now - 2 * 86400;
        } else if (name == QStringLiteral("Vantrel-3.crash")) {
            facts.Created = 0;
            facts.Modified = now - 86400;
        } else {
            facts.Created = now - 15 * 86400;
            facts.Modified = now;
        }
    });
    BugReporter::CrashLogCheck();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0].CrashLog, QStringLiteral("no creation date"));
}

TEST_F(NativeCrashImportTest, NothingIsOfferedFromLogsThatDoNotQualify)
{
    WriteLog(QStringLiteral("Vantrel-1.crash"), ""); // empty
    WriteLog(QStringLiteral("Other-1.crash"), "another program's");
    // A folder and, below, a symbolic link, both under names that qualify: the name alone does not
    // make a log.
    QDir().mkpath(Path(QStringLiteral("state/DiagnosticReports/Vantrel-2.crash")));
    const QString target = WriteFile(QStringLiteral("home/elsewhere.txt"), "linked");
    QFile::link(target, Path(QStringLiteral("state/DiagnosticReports/Vantrel-3.crash")));
    const QString alias = WriteLog(QStringLiteral("Vantrel-4.crash"), "alias");
    Native->SetFactsHook([alias](const QString& path, Platform::NativeFileFacts& facts) {
        if (path == alias) {
            facts.AliasKnown = false;
        }
    });
    BugReporter::CrashLogCheck();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(CrashFiles().isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());

    // A missing logs folder is treated like an empty one, with no form and no log line.
    QDir(Path(QStringLiteral("state/DiagnosticReports"))).removeRecursively();
    BugReporter::CrashLogCheck();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(NativeCrashImportTest, ALogThatChangesIsLeftForTheNextLaunch)
{
    struct Case {
        int ChangeFromRead; // reads: scan, snapshot, identity, stability, identity, stability
        bool CopyWritten;
        QString Line;
    };
    // From read 4 on the log is 10 bytes longer, so the stability check before the copy disagrees
    // with the identity read and nothing is written. From read 6 on only the last check sees it,
    // when the copy already exists. In both cases no receipt is stored, which leaves the log open
    // to the next check.
    const Case cases[] = {
        {4, false,
         QStringLiteral("The native crash report is still changing; its original was preserved for the next launch.")},
        {6, true,
         QStringLiteral(
             "The native crash report changed while copying; its original was preserved for the next launch.")},
    };
    for (const Case& c : cases) {
        QDir(CrashFolder()).removeRecursively();
        DebugLogTesting::Reset();
        const QString log = WriteLog(QStringLiteral("Vantrel-1.ips"), "growing");
        int reads = 0;
        // The hook refers to a counter that lives for one round only, so each round has to set its
        // own hook before it runs the check.
        Native->SetFactsHook([&reads, c](const QString&, Platform::NativeFileFacts& facts) {
            if (++reads >= c.ChangeFromRead) {
                facts.Length += 10;
            }
        });
        BugReporter::CrashLogCheck();
        EXPECT_TRUE(Opened.isEmpty());
        EXPECT_TRUE(StoredToken().isEmpty());
        EXPECT_EQ(CrashFiles().size(), c.CopyWritten ? 1 : 0);
        EXPECT_EQ(LogLines(), QStringList{c.Line});
        EXPECT_TRUE(QFileInfo::exists(log)) << "the original stays";
    }
}

TEST_F(NativeCrashImportTest, AReplacedFileIsNotImported)
{
    WriteLog(QStringLiteral("Vantrel-1.ips"), "log");
    int reads = 0;
    Native->SetFactsHook([&reads](const QString&, Platform::NativeFileFacts& facts) {
        // Scan and snapshot see one file, the identity read another under the same path. Unlike a
        // growing log, this ends without a log line.
        if (++reads >= 3) {
            facts.FileNumber += 1;
        }
    });
    BugReporter::CrashLogCheck();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(CrashFiles().isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(NativeCrashImportTest, AReceiptThatCannotBeKeptPutsBackThePreviousOne)
{
    CorePreferences::SetPrefsValue(PreferenceKeys::LastNativeCrashImportToken, QStringLiteral("EARLIER"));
    WriteLog(QStringLiteral("Vantrel-1.ips"), "log");
    // Only the check runs with failing writes; they work again before the results are read. The
    // copy and its path in LastCrashReport stay, and just the receipt goes back to its old value.
    Domain().SetSynchronizeFails(true);
    BugReporter::CrashLogCheck();
    Domain().SetSynchronizeFails(false);
    EXPECT_EQ(Opened.size(), 1) << "the window still opens";
    EXPECT_EQ(StoredToken(), QStringLiteral("EARLIER"));
    ASSERT_EQ(CrashFiles().size(), 1);
    EXPECT_EQ(LastCrashReportPath(), QFileInfo(QDir(CrashFolder()).filePath(CrashFiles().first())).absoluteFilePath());
    EXPECT_TRUE(LogLines().contains(QStringLiteral(
        "The imported crash report was saved, but its receipt could not be persisted; it may be offered again.")));
}

TEST_F(NativeCrashImportTest, ALogAboveTheCapIsSkippedWithOneLine)
{
    // One byte over the cap, the smallest size that has to be refused. The expected line spells
    // out 8 MiB, so it has to be kept in step with the cap.
    WriteLog(QStringLiteral("Vantrel-1.ips"), QByteArray(NativeCrashImport::kMaxLogBytes + 1, 'x'));
    BugReporter::CrashLogCheck();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(CrashFiles().isEmpty());
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral(
                              "The native crash report Vantrel-1.ips is larger than 8 MiB and was not imported.")});
}

} // namespace

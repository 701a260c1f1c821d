/*
 * Exercises a preference store that keeps a domain as an XML property list in a folder, using real
 * files in a temporary folder. Most tests set values on one instance, call Synchronize to write
 * them, and read them back through a new instance, which can know only what reached the disk.
 * Others damage, remove or replace the file between those steps and then check the values, the log
 * and the neighbouring files whose names end in .last-good or .unreadable. Saves are told apart by
 * the file's inode, which changes when a new file takes the old one's place.
 */
#include "platform/linux/PlistPreferenceDomain.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "platform/SmallFile.h"
#include "support/PreferenceFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Platform::PlistValue;
using Platform::Linux::PlistPreferenceDomain;

// The domain name is also the stem of the file name. It has dots of its own, so a listing of
// domains must strip just the .plist ending to give it back whole.
const QString kDomain = QStringLiteral("com.brenvikapps.vantrel");

// A file that cannot be opened gives the same empty bytes as an empty file. Comparing two results
// of this function therefore proves something only when one of the files is known to exist.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void, and it leaves only this function: after a failed
// open the test is marked as failed but the caller goes on. The bytes are flushed when the QFile
// goes out of scope, so the file is complete on return.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class PlistPreferenceDomainTest : public ::testing::Test {
protected:
    // The log is global, so lines left by an earlier test would break the checks for an empty log
    // or for an exact number of lines.
    void SetUp() override { DebugLogTesting::Reset(); }
    void TearDown() override { DebugLogTesting::Reset(); }

    // Must build the same path as the store does. The names of the side files come from appending
    // to this whole path, as in com.brenvikapps.vantrel.plist.last-good.
    QString File(const QString& domain = kDomain) const
    {
        return mFolder.path() + QLatin1Char('/') + domain + ".plist";
    }

    // GoogleTest builds a new fixture object for each test, so each test gets an empty folder,
    // which is deleted with its contents when the object is destroyed.
    QTemporaryDir mFolder;
};

TEST_F(PlistPreferenceDomainTest, ChangesReachTheFileAtSynchronizeAndAFreshInstanceReadsThem)
{
    PlistPreferenceDomain writer(mFolder.path());
    writer.SetValue(QStringLiteral("n"), PlistValue::FromInteger(3), kDomain);
    // The same number as above but as a real: the two must stay different in the file and after
    // reading, although they are numerically equal.
    writer.SetValue(QStringLiteral("r"), PlistValue::FromReal(3), kDomain);
    writer.SetValue(QStringLiteral("gone"), PlistValue::FromString(QStringLiteral("x")), kDomain);
    // Set and removed before any write, so the key must leave no trace in the file, not even an
    // empty entry.
    writer.RemoveValue(QStringLiteral("gone"), kDomain);
    EXPECT_EQ(writer.CopyValue(QStringLiteral("n"), kDomain), PlistValue::FromInteger(3)); // held in memory
    // SetValue alone touches no file; the write waits for Synchronize.
    EXPECT_FALSE(QFile::exists(File()));

    ASSERT_TRUE(writer.Synchronize(kDomain));
    const QByteArray xml = ReadAll(File());
    EXPECT_TRUE(xml.contains("<integer>3</integer>"));
    EXPECT_TRUE(xml.contains("<real>3</real>"));
    EXPECT_FALSE(xml.contains("gone"));

    PlistPreferenceDomain reader(mFolder.path());
    EXPECT_EQ(reader.CopyValue(QStringLiteral("n"), kDomain), PlistValue::FromInteger(3));
    EXPECT_EQ(reader.CopyValue(QStringLiteral("r"), kDomain), PlistValue::FromReal(3));
    EXPECT_TRUE(reader.CopyValue(QStringLiteral("gone"), kDomain).IsNil());
    // Neither the missing file at the writer's first use nor the reading of a sound file is worth
    // a log line.
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
}

TEST_F(PlistPreferenceDomainTest, AFileChangedOnDiskIsReadAgainAndUnwrittenChangesStayOnTop)
{
    PlistPreferenceDomain first(mFolder.path());
    PlistPreferenceDomain second(mFolder.path());
    first.SetValue(QStringLiteral("a"), PlistValue::FromString(QStringLiteral("one")), kDomain);
    ASSERT_TRUE(first.Synchronize(kDomain));
    // Makes the second instance load the file now, so that both instances hold "one" before they
    // go separate ways.
    EXPECT_EQ(second.CopyValue(QStringLiteral("a"), kDomain).Text(), QStringLiteral("one"));

    first.SetValue(QStringLiteral("mine"), PlistValue::FromBoolean(true), kDomain); // not yet written
    second.SetValue(QStringLiteral("a"), PlistValue::FromString(QStringLiteral("two")), kDomain);
    ASSERT_TRUE(second.Synchronize(kDomain));

    // The first instance still had "one" in memory. It has to notice that the file changed under
    // it, while its own unwritten "mine" must survive that second read.
    EXPECT_EQ(first.CopyValue(QStringLiteral("a"), kDomain).Text(), QStringLiteral("two"));
    // The save has to lay only the pending change over the newly read values. Writing out
    // everything the first instance once held would put "one" back and lose the other instance's
    // "two".
    ASSERT_TRUE(first.Synchronize(kDomain));
    PlistPreferenceDomain third(mFolder.path());
    EXPECT_EQ(third.CopyValue(QStringLiteral("a"), kDomain).Text(), QStringLiteral("two"));
    EXPECT_EQ(third.CopyValue(QStringLiteral("mine"), kDomain), PlistValue::FromBoolean(true));
}

// A property list in UTF-16 (little-endian, with its byte-order mark) whose
// text holds the code unit where the marker stands.
QByteArray Utf16WithUnit(const QString& xml, char16_t unit)
{
    QString text = xml;
    // The unit is put in while the text is still a QString, which can hold half of a surrogate
    // pair; a conversion to UTF-8 would replace it.
    text.replace(QStringLiteral("@"), QString(QChar(unit)));
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text) {
        // Low byte first, to match the byte-order mark: the unit 0xD800 becomes the bytes 00 D8.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

TEST_F(PlistPreferenceDomainTest, ABrokenFileIsLoggedReadAsEmptyAndKeptAsideWhenReplaced)
{
    // Two placeholders are filled in one after the other: %1 takes the content of the dict, and
    // the @ inside that content is then replaced by the lone surrogate.
    const QString utf16 = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist version=\"1.0\"><dict>%1</dict></plist>");
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"Unfinished", "<plist><dict><key>a</key><string>half"},
        // Read, such text could never be written back: every later save would fail.
        {"LoneSurrogateInAString", Utf16WithUnit(utf16.arg(QStringLiteral("<key>a</key><string>x@</string>")), 0xD800)},
        {"LoneSurrogateInAKey", Utf16WithUnit(utf16.arg(QStringLiteral("<key>a@</key><string>x</string>")), 0xDC00)},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Name);
        // Each case counts its own log lines, so the line from the case before has to go first.
        DebugLogTesting::Reset();
        // A folder for each case, because a .unreadable file left by the case before would make
        // the next one be kept under a numbered name.
        QTemporaryDir folder;
        const QString file = folder.path() + QLatin1Char('/') + kDomain + ".plist";
        WriteAll(file, example.Bytes);
        PlistPreferenceDomain domain(folder.path());
        EXPECT_TRUE(domain.CopyValue(QStringLiteral("a"), kDomain).IsNil());
        EXPECT_TRUE(domain.CopyValue(QStringLiteral("b"), kDomain).IsNil());
        const QStringList log = DebugLogging::LogLines();
        ASSERT_EQ(log.size(), 1); // read once, not at every get
        EXPECT_TRUE(log.first().startsWith(QStringLiteral("Vantrel could not read its preferences: ") + file));

        domain.SetValue(QStringLiteral("b"), PlistValue::FromInteger(1), kDomain);
        ASSERT_TRUE(domain.Synchronize(kDomain));
        // The broken file is set aside byte for byte when the save puts a new one in its place, so
        // nothing a user might still recover from it is lost.
        EXPECT_EQ(ReadAll(file + ".unreadable"), example.Bytes);
        EXPECT_EQ(PlistPreferenceDomain(folder.path()).CopyValue(QStringLiteral("b"), kDomain),
                  PlistValue::FromInteger(1));
    }
}

TEST_F(PlistPreferenceDomainTest, AFileOverwrittenWithJunkCostsNoSettingsAndNoKeptAsideFile)
{
    const QString pins = QStringLiteral("ApplicationMenuConfigurationV2");
    const PlistValue pinned = PlistValue::FromDictionary({{QStringLiteral("Items"), PlistValue::FromInteger(7)}});
    {
        PlistPreferenceDomain writer(mFolder.path());
        writer.SetValue(pins, pinned, kDomain);
        ASSERT_TRUE(writer.Synchronize(kDomain));
    }
    // A start reads the file whole and sound: it is kept beside.
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(pins, kDomain), pinned);
    EXPECT_EQ(ReadAll(File() + ".last-good"), ReadAll(File()));

    // Two rounds, since the second finds a .unreadable file already there. Each round ends with a
    // sound file read by a new instance, so the next round again has a good copy to fall back on.
    for (const QByteArray& junk : {QByteArray("first junk"), QByteArray("\x89PNG second junk")}) {
        SCOPED_TRACE(junk.constData());
        WriteAll(File(), junk);
        PlistPreferenceDomain domain(mFolder.path());
        EXPECT_EQ(domain.CopyValue(pins, kDomain), pinned) << "started from the last good file";
        // An unrelated key is enough to cause a save, and that save must also write the restored
        // pins, which the junk in the file does not hold.
        domain.SetValue(QStringLiteral("n"), PlistValue::FromInteger(1), kDomain);
        ASSERT_TRUE(domain.Synchronize(kDomain));
        EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(pins, kDomain), pinned) << "and wrote it back";
    }
    EXPECT_EQ(ReadAll(File() + ".unreadable"), QByteArray("first junk"));
    EXPECT_EQ(ReadAll(File() + ".unreadable-2"), QByteArray("\x89PNG second junk")) << "the first is not replaced";
    // By now the folder also holds the .last-good and .unreadable files. None of them may be
    // listed as a domain.
    EXPECT_TRUE(PlistPreferenceDomain(mFolder.path()).ApplicationList() == QStringList{kDomain});
}

// A missing file beside a sound copy (a save cut short, a file removed) is
// no first start: the copy's values come back and are written at the next
// setting, even of a value they hold, and the copy stays as it was.
TEST_F(PlistPreferenceDomainTest, AMissingFileStartsFromTheKeptCopy)
{
    const QString pins = QStringLiteral("ApplicationMenuConfigurationV2");
    const PlistValue pinned = PlistValue::FromDictionary({{QStringLiteral("Items"), PlistValue::FromInteger(7)}});
    const PlistValue date = PlistValue::FromString(QStringLiteral("2026-12-19T10:00:00Z"));
    {
        PlistPreferenceDomain writer(mFolder.path());
        writer.SetValue(pins, pinned, kDomain);
        writer.SetValue(QStringLiteral("FirstUseDate"), date, kDomain);
        ASSERT_TRUE(writer.Synchronize(kDomain));
    }
    // This read by a new instance is the start that finds the file sound, so the copy compared
    // below must exist after it.
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(pins, kDomain), pinned);
    const QByteArray kept = ReadAll(File() + ".last-good");
    ASSERT_EQ(kept, ReadAll(File()));
    ASSERT_TRUE(QFile::remove(File()));
    // Clears the log so that the comparison below sees just the lines written by the start without
    // a file.
    DebugLogTesting::Reset();

    {
        PlistPreferenceDomain domain(mFolder.path());
        EXPECT_EQ(domain.CopyValue(pins, kDomain), pinned);
        EXPECT_EQ(DebugLogging::LogLines(),
                  QStringList{QStringLiteral("Vantrel started from its last good preferences: ") + File()
                              + ".last-good"});
        // As each start sets the first-use date again.
        domain.SetValue(QStringLiteral("FirstUseDate"), date, kDomain);
        ASSERT_TRUE(domain.Synchronize(kDomain));
    }
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(pins, kDomain), pinned);
    // The restored values must give the same bytes as the first save, so going through the copy
    // loses and reorders nothing.
    EXPECT_EQ(ReadAll(File()), kept);
    EXPECT_EQ(ReadAll(File() + ".last-good"), kept);
}

TEST_F(PlistPreferenceDomainTest, TheKeptCopyIsWrittenOnlyWhenTheFileDiffersFromIt)
{
    // The inode serves as the identity of the copy: writing a new file in its place gives another
    // number, while comparing contents could not show a needless rewrite of the same bytes.
    const auto keptInode = [this] { return Platform::ReadSmallFile(File() + ".last-good", 1 << 20).Inode; };
    PlistPreferenceDomain writer(mFolder.path());
    writer.SetValue(QStringLiteral("n"), PlistValue::FromInteger(1), kDomain);
    ASSERT_TRUE(writer.Synchronize(kDomain));

    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(QStringLiteral("n"), kDomain),
              PlistValue::FromInteger(1));
    const quint64 first = keptInode();
    // Without this check, two failed lookups that both gave 0 would pass below as an unchanged
    // file.
    ASSERT_NE(first, 0u);
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(QStringLiteral("n"), kDomain),
              PlistValue::FromInteger(1));
    EXPECT_EQ(keptInode(), first) << "a later start with the same file writes no copy";

    // The file now differs from the copy, which still holds 1, so the next start has to bring the
    // copy up to date.
    writer.SetValue(QStringLiteral("n"), PlistValue::FromInteger(2), kDomain);
    ASSERT_TRUE(writer.Synchronize(kDomain));
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(QStringLiteral("n"), kDomain),
              PlistValue::FromInteger(2));
    EXPECT_EQ(ReadAll(File() + ".last-good"), ReadAll(File()));
}

TEST_F(PlistPreferenceDomainTest, JunkWrittenWhileTheProgramRunsLeavesItsValuesAsTheyAre)
{
    PlistPreferenceDomain domain(mFolder.path());
    domain.SetValue(QStringLiteral("a"), PlistValue::FromString(QStringLiteral("mine")), kDomain);
    ASSERT_TRUE(domain.Synchronize(kDomain));
    // Valid up to the point where it breaks off, as a write cut short would leave it. The
    // half-read "cut" must not replace "mine" in the running instance.
    WriteAll(File(), "<plist><dict><key>a</key><string>cut");
    EXPECT_EQ(domain.CopyValue(QStringLiteral("a"), kDomain).Text(), QStringLiteral("mine"));
    // The save cannot take "a" from the broken file, so it has to write the value held in memory
    // together with the new one.
    domain.SetValue(QStringLiteral("b"), PlistValue::FromInteger(2), kDomain);
    ASSERT_TRUE(domain.Synchronize(kDomain));
    PlistPreferenceDomain next(mFolder.path());
    EXPECT_EQ(next.CopyValue(QStringLiteral("a"), kDomain).Text(), QStringLiteral("mine"));
    EXPECT_EQ(next.CopyValue(QStringLiteral("b"), kDomain), PlistValue::FromInteger(2));
}

TEST_F(PlistPreferenceDomainTest, FilesThatAreNoDictOrNoRegularFileAreRefused)
{
    // A well-formed property list, but its root is an array, which has no keys to look up.
    WriteAll(File(QStringLiteral("array")), PlistValue::FromArray({PlistValue::FromInteger(1)}).XML());
    // Creates a folder that is itself named folder.plist, so the path exists but cannot be read as
    // a file.
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("folder"))));
    PlistPreferenceDomain domain(mFolder.path());
    EXPECT_TRUE(domain.CopyValue(QStringLiteral("x"), QStringLiteral("array")).IsNil());
    EXPECT_TRUE(domain.CopyValue(QStringLiteral("x"), QStringLiteral("folder")).IsNil());
    // One line for each refused file, the array and the folder.
    EXPECT_EQ(DebugLogging::LogLines().size(), 2);

    // Domains that are no plain file name never reach the disk.
    domain.SetValue(QStringLiteral("x"), PlistValue::FromInteger(1), QStringLiteral("../escape"));
    EXPECT_FALSE(domain.Synchronize(QStringLiteral("../escape")));
    // The place where the file would land if the domain were simply joined to the folder: beside
    // the temporary folder, outside what the test cleans up.
    EXPECT_FALSE(QFile::exists(mFolder.path() + QStringLiteral("/../escape.plist")));
}

TEST_F(PlistPreferenceDomainTest, TheAnyApplicationDomainIsReadOnly)
{
    const QString global = Platform::PreferenceDomain::AnyApplication();
    PlistPreferenceDomain domain(mFolder.path());
    EXPECT_TRUE(domain.CopyValue(QStringLiteral("AppleKeyboardUIMode"), global).IsNil()); // normally no file

    const QByteArray xml =
        PlistValue::FromDictionary({{QStringLiteral("AppleKeyboardUIMode"), PlistValue::FromInteger(3)}}).XML();
    // The file appears after the same instance has already found none, so an earlier miss must not
    // be remembered as final.
    WriteAll(File(global), xml);
    EXPECT_EQ(domain.CopyValue(QStringLiteral("AppleKeyboardUIMode"), global), PlistValue::FromInteger(3));

    // Setting a value here reports nothing by itself; the refusal shows as the failed Synchronize,
    // and the file must keep its exact bytes.
    domain.SetValue(QStringLiteral("Mine"), PlistValue::FromBoolean(true), global);
    EXPECT_FALSE(domain.Synchronize(global));
    EXPECT_EQ(ReadAll(File(global)), xml);
}

TEST_F(PlistPreferenceDomainTest, AnUnstorableValueFailsTheSynchronizeButOthersAreWritten)
{
    PlistPreferenceDomain domain(mFolder.path());
    // U+0001 is a character that XML 1.0 cannot hold, not even as a character reference.
    domain.SetValue(QStringLiteral("bad"), PlistValue::FromString(QStringLiteral("\x01")), kDomain);
    domain.SetValue(QStringLiteral("good"), PlistValue::FromInteger(2), kDomain);
    // False because one value was lost, though the good one does get written. A caller cannot take
    // a failure to mean that the file is unchanged.
    EXPECT_FALSE(domain.Synchronize(kDomain));
    EXPECT_TRUE(domain.LastError().contains(QStringLiteral("\"bad\""))) << domain.LastError().toStdString();
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty()); // the caller logs it
    // The unstorable value is dropped from memory as well. Were it kept, each later Synchronize
    // would fail on it again.
    EXPECT_TRUE(domain.CopyValue(QStringLiteral("bad"), kDomain).IsNil());
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(QStringLiteral("good"), kDomain),
              PlistValue::FromInteger(2));
    EXPECT_TRUE(domain.Synchronize(kDomain)); // reported once
}

TEST_F(PlistPreferenceDomainTest, AWriteThatFailsIsReportedAndTheValueStaysInMemory)
{
    // A plain file stands where a parent folder is needed, so creating the folder below it fails
    // for any user, root included, which a test based on permissions could not promise.
    const QString notAFolder = mFolder.path() + QStringLiteral("/plain");
    WriteAll(notAFolder, "x");
    PlistPreferenceDomain domain(notAFolder + QStringLiteral("/config"));
    domain.SetValue(QStringLiteral("k"), PlistValue::FromInteger(1), kDomain);
    EXPECT_FALSE(domain.Synchronize(kDomain));
    // Here the value itself is fine and only the disk refused it, so it stays, unlike an
    // unstorable value, which is dropped.
    EXPECT_EQ(domain.CopyValue(QStringLiteral("k"), kDomain), PlistValue::FromInteger(1));
    EXPECT_TRUE(domain.LastError().contains(notAFolder)) << domain.LastError().toStdString();
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty()); // the caller logs it
}

// Settings are written through, and each start sets some of them again: a
// value the file already holds must not cost a write (and its fsync).
TEST_F(PlistPreferenceDomainTest, SettingWhatTheFileHoldsWritesNothing)
{
    // Gives 0 when the file is missing. A save puts a new file in place of the old one, so a
    // changed inode shows that a write took place.
    const auto fileIdentity = [this] {
        struct stat info = {};
        return ::stat(QFile::encodeName(File()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const struct {
        const char* Name;
        PlistValue Value;
        bool Writes;
    } cases[] = {
        {"SameText", PlistValue::FromString(QStringLiteral("2026-12-19T10:00:00Z")), false},
        {"OtherText", PlistValue::FromString(QStringLiteral("2026-12-19T11:00:00Z")), true},
        {"SameKindOtherType", PlistValue::FromInteger(7), true},
        {"RemovalOfAMissingKey", PlistValue(), false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Name);
        // Each case begins without the file, but the copy kept by the last case's reader can
        // remain. In the second case it already holds 10:00:00Z, and the same text set below must
        // still create the file.
        QFile::remove(File());
        PlistPreferenceDomain domain(mFolder.path());
        domain.SetValue(QStringLiteral("date"), PlistValue::FromString(QStringLiteral("2026-12-19T10:00:00Z")),
                        kDomain);
        ASSERT_TRUE(domain.Synchronize(kDomain));
        const ino_t before = fileIdentity();
        ASSERT_NE(before, ino_t(0));

        // A nil value stands for a removal. It is tried on a key that was never set, while the
        // other cases set "date" a second time.
        const QString key = example.Value.IsNil() ? QStringLiteral("missing") : QStringLiteral("date");
        domain.SetValue(key, example.Value, kDomain);
        ASSERT_TRUE(domain.Synchronize(kDomain));
        EXPECT_EQ(fileIdentity() != before, example.Writes);
        EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(key, kDomain), example.Value);
    }
}

// A pipe put at the file's path: reading, keeping it aside and writing the
// new file must all go on without anyone at the other end.
TEST_F(PlistPreferenceDomainTest, APipeAtThePathNeverBlocks)
{
    const QByteArray pipe = QFile::encodeName(File());
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does so here.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // Both threads use this flag while they run, so it is atomic. The plain bool below is read
    // only after the join, which makes that access ordered.
    std::atomic<bool> done = false;
    bool synchronized = false;
    // The store runs in a thread of its own so that a blocked call becomes a failed test instead
    // of hanging the whole run.
    std::thread user([&] {
        PlistPreferenceDomain domain(mFolder.path());
        domain.CopyValue(QStringLiteral("k"), kDomain);
        domain.SetValue(QStringLiteral("k"), PlistValue::FromInteger(1), kDomain);
        synchronized = domain.Synchronize(kDomain);
        done = true;
    });
    // Waits up to 600 times 100 ms, which is one minute, and stops early once the thread is done.
    for (int waited = 0; waited < 600 && !done; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Has to be noted before the loop below, which goes on until done is true and so would hide
    // that the thread was stuck.
    const bool blocked = !done;
    while (!done) { // let a blocked open or read go on, so that the thread can end
        // With O_NONBLOCK this open fails at once when nobody has the pipe open for reading, so
        // the loop cannot get stuck itself. Once it succeeds, closing the descriptor gives a
        // waiting reader the end of the data.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Must come before the assertions: an ASSERT that returned while the thread was still joinable
    // would end the whole program in the destructor of std::thread.
    user.join();
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(synchronized);
    EXPECT_EQ(PlistPreferenceDomain(mFolder.path()).CopyValue(QStringLiteral("k"), kDomain),
              PlistValue::FromInteger(1));
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(File() + ".unreadable").constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)); // kept aside as it was
}

TEST_F(PlistPreferenceDomainTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheFirstRead)
{
    // Leftovers end in a dot and six letters or digits, after the name of the file or of its
    // .last-good copy.
    const QStringList leftovers = {File() + ".a1B2c3", File() + ".ZZZZZZ", File() + ".last-good.Q9w8e7"};
    // Each of these misses the pattern in one way: an ending of ten, three, seven or two
    // characters, a dash among the six, or the name of another domain.
    const QStringList others = {File() + ".unreadable", File() + ".abc",          File() + ".a1B2c3d",
                                File() + ".a1-2c3",     File() + ".last-good.ab", File("other") + ".a1B2c3"};
    for (const QString& path : leftovers + others) {
        WriteAll(path, "x");
    }
    PlistPreferenceDomain domain(mFolder.path());
    // The key does not exist; the call is made only because the first read of the domain does the
    // cleaning.
    domain.CopyValue(QStringLiteral("k"), kDomain);
    for (const QString& path : leftovers) {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    for (const QString& path : others) {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

TEST_F(PlistPreferenceDomainTest, TheFolderComesFromXdgConfigHome)
{
    {
        TestSupport::ScopedEnv env("XDG_CONFIG_HOME", QFile::encodeName(mFolder.path()));
        EXPECT_EQ(PlistPreferenceDomain().Folder(), QDir::cleanPath(mFolder.path()));
    }
    {
        // The XDG rules say that a relative path in this variable is to be ignored, so the folder
        // falls back to .config in the home folder.
        TestSupport::ScopedEnv env("XDG_CONFIG_HOME", "relative/path");
        EXPECT_EQ(PlistPreferenceDomain().Folder(), QDir::homePath() + QStringLiteral("/.config"));
    }
}

} // namespace

/*
 * Drives ProcessTableReader against the simulated process table mTable and checks the records it
 * hands back. A test puts a process into the table, alters it there with Change where needed, and
 * reads it by its id, so the expected values come from the test and not from the machine's own
 * processes. The table also counts its reads and user name lookups, which shows whether an answer
 * was given without asking it. A reading that fails still yields a record, with a reason in its
 * status, so callers tell the cases apart by readable and status.
 */
#include "ProcessFixture.h"

#include "processes/ProcessEntry.h"

using Platform::ProcessReading;

namespace {

class ProcessTableReaderTest : public TestSupport::ProcessFixture {};

} // namespace

TEST_F(ProcessTableReaderTest, AReadableRecordCarriesIdentityOwnerAndUsage)
{
    Put(300, "editor");
    mTable->Change(300, [](Sim::Process& process) {
        process.Identity.ParentPID = 0x80000000u; // beyond a signed id: stored as 0
        process.Identity.StartMicroseconds = 7;
        process.ResidentBytes = 4096;
        process.UserNanoseconds = 5;
        process.SystemNanoseconds = 6;
    });
    const ProcessRecord record = ProcessTableReader().Read(300, true, true);
    EXPECT_TRUE(record.readable);
    EXPECT_TRUE(record.currentUser);
    EXPECT_EQ(record.parent, 0);
    EXPECT_EQ(record.uid, kUser);
    EXPECT_EQ(record.userName, QStringLiteral("ada"));
    // The token joins the start seconds and microseconds with a colon, so the 7 set above ends it.
    // Two processes that had the same id can be told apart by it.
    EXPECT_EQ(record.token, QStringLiteral("1700000300:7"));
    EXPECT_EQ(record.name, QStringLiteral("editor"));
    EXPECT_EQ(record.path, QStringLiteral("/usr/bin/editor"));
    EXPECT_TRUE(record.status.isEmpty());
    EXPECT_TRUE(record.hasResourceUsage);
    EXPECT_EQ(record.memoryFootprintBytes, 4096u);
    // The simulated 5 and 6 nanoseconds arrive unscaled, and user and system time stay separate
    // instead of being summed to 11.
    EXPECT_EQ(record.resourceUserTicks, 5u);
    EXPECT_EQ(record.resourceSystemTicks, 6u);
    EXPECT_GT(record.resourceWallTicks, 0u);

    // The main thread's re-reading asks for neither names nor usage.
    const ProcessRecord plain = ProcessTableReader().Read(300, false, false);
    EXPECT_TRUE(plain.userName.isEmpty());
    // The table still holds the 4096 bytes from above; the third argument alone keeps them out of
    // this record.
    EXPECT_FALSE(plain.hasResourceUsage);
    EXPECT_EQ(plain.memoryFootprintBytes, 0u);
}

// A reader keeps the name of the owner it looked up last: each record must
// still get its own owner's, however the owners follow one another.
TEST_F(ProcessTableReaderTest, EachRecordGetsTheNameOfItsOwnOwner)
{
    mTable->SetUserName(kOtherUser, QStringLiteral("bob"));
    Put(300, "editor");
    Put(301, "daemon", kOtherUser);
    Put(302, "shell");
    Put(303, "nobody", 4242); // an id without an account
    // One reader serves the whole loop, so whatever it remembers from one row is in place for the
    // next.
    const ProcessTableReader reader;
    // The owner changes at every step. The empty name of 303 stands between two records of ada: it
    // must not inherit her name, nor be passed on to the last record.
    const QList<std::pair<qint32, QString>> expected = {
        {300, "ada"}, {301, "bob"}, {302, "ada"}, {303, ""}, {300, "ada"}};
    for (const auto& [pid, name] : expected) {
        EXPECT_EQ(reader.Read(pid, true, false).userName, name) << pid;
    }
}

TEST_F(ProcessTableReaderTest, EveryFailedReadingBecomesAPlaceholderWithItsReason)
{
    struct Case {
        ProcessReading::Outcome outcome;
        QString status;
    };
    const Case cases[] = {
        {ProcessReading::Outcome::Unavailable, QStringLiteral("Process details are unavailable or access was denied.")},
        {ProcessReading::Outcome::Changed,
         QStringLiteral("This process exited or changed while its details were read.")},
        {ProcessReading::Outcome::ExecutableChanged,
         QStringLiteral("The executable changed while its details were read.")},
    };
    for (const Case& c : cases) {
        // Each pass puts the process anew before setting its outcome, so no case builds on the one
        // before.
        Put(77, "tool");
        mTable->Change(77, [&](Sim::Process& process) { process.Outcome = c.outcome; });
        const ProcessRecord record = ProcessTableReader().Read(77, true, true);
        EXPECT_FALSE(record.readable);
        EXPECT_EQ(record.status, c.status);
        // The table knows this process as "tool", but a failed reading uses nothing from it: the
        // placeholder's name is made from the id alone.
        EXPECT_EQ(record.name, QStringLiteral("Process 77"));
        // An unknown owner needs a value of its own, since 0 is a real user id, that of root.
        EXPECT_EQ(record.uid, ProcessEntry::kNoUser);
        EXPECT_EQ(record.euid, ProcessEntry::kNoUser);
        EXPECT_TRUE(record.token.isEmpty());
    }
    // Taken just before the negative id is tried, so the comparison below covers that one call and
    // not the loop's reads.
    const int reads = mTable->ReadCount();
    EXPECT_EQ(ProcessTableReader().Read(-1, true, true).name, QStringLiteral("Process -1"));
    EXPECT_EQ(mTable->ReadCount(), reads); // no system call for a negative id
    // Id 0 is the exception to the numbered names: its placeholder is not called "Process 0".
    EXPECT_EQ(ProcessTableReader::Unavailable(0, QString()).name, QStringLiteral("kernel"));
}

TEST_F(ProcessTableReaderTest, TheNameFallsBackFromProcessNameToCommandToPathToNumber)
{
    struct Case {
        QByteArray processName;
        QByteArray command;
        QByteArray path;
        QString name;
        QString status;
    };
    const QString noPath = QStringLiteral("Executable path is unavailable or access was denied.");
    // Each of the first four rows takes away one more source of the name. The path counts only
    // when absolute: "/usr/libexec/tool" gives its last part, "tool", while "relative/path" gives
    // "Process 90" and not "path". A missing path is told in the status, yet the record stays
    // readable.
    const Case cases[] = {
        {"Long Name", "Long", "/usr/bin/long", QStringLiteral("Long Name"), QString()},
        {"", "cmd", "/usr/bin/x", QStringLiteral("cmd"), QString()},
        {"", "", "/usr/libexec/tool", QStringLiteral("tool"), QString()},
        {"", "", "", QStringLiteral("Process 90"), noPath},
        {"", "", "relative/path", QStringLiteral("Process 90"), noPath},
    };
    for (const Case& c : cases) {
        auto process = Sim::Make(90, kUser, 1700000000, c.command, c.path);
        // Set apart from the command given to Make, so that the two can differ, as "Long Name" and
        // "Long" do.
        process.Identity.ProcessName = c.processName;
        mTable->Put(process);
        const ProcessRecord record = ProcessTableReader().Read(90, false, false);
        EXPECT_TRUE(record.readable);
        EXPECT_EQ(record.name, c.name) << c.path.constData();
        EXPECT_EQ(record.status, c.status);
    }
}

TEST_F(ProcessTableReaderTest, UsageReadWhileAClockJumpedIsDropped)
{
    Put(300, "editor");
    mTable->SetUsageReadSeconds(0.3);
    const ProcessRecord record = ProcessTableReader().Read(300, true, true);
    EXPECT_TRUE(record.readable);
    // Usage is dropped as a whole while identity is kept: flags, wall ticks and sampling time all
    // return to their unset values, so no half-filled sample is left to calculate with.
    EXPECT_FALSE(record.hasResourceUsage);
    EXPECT_FALSE(record.hasMemoryFootprint);
    EXPECT_EQ(record.resourceWallTicks, 0u);
    EXPECT_EQ(record.resourceSampledAt, 0.0);
}

TEST_F(ProcessTableReaderTest, IdentityRecordsMustBeConsistentAndMatchFieldByField)
{
    Put(300, "editor");
    const ProcessTableReader reader;
    EXPECT_FALSE(reader.BSDInfo(-5).has_value());
    EXPECT_FALSE(reader.BSDInfo(301).has_value());
    // Kept through the rest of the test as the earlier identity that later readings of id 300 are
    // compared with.
    const auto first = reader.BSDInfo(300);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(ProcessTableReader::SameBSDIdentity(first, reader.BSDInfo(300)));
    EXPECT_FALSE(ProcessTableReader::SameBSDIdentity(first, std::nullopt));
    // The id reused by a new process: another start time.
    mTable->Put(Sim::Make(300, kUser, 1800000000, "other", "/usr/bin/other"));
    EXPECT_FALSE(ProcessTableReader::SameBSDIdentity(first, reader.BSDInfo(300)));
    // Microseconds must stay below one full second, so 1000000 is out of range and the whole
    // record is refused, though the process exists.
    mTable->Change(300, [](Sim::Process& process) { process.Identity.StartMicroseconds = 1000000; });
    EXPECT_FALSE(reader.BSDInfo(300).has_value());
}

TEST_F(ProcessTableReaderTest, TheUserNameCacheEmptiesItselfPastItsLimit)
{
    const ProcessTableReader reader;
    // Asks for as many different ids as the cache may hold. This test gives none of them a name,
    // yet each takes up an entry.
    for (quint32 id = 1000; id < 1000 + ProcessTableReader::kUserNameCacheLimit; ++id) {
        reader.UserNameForID(id);
    }
    EXPECT_EQ(ProcessTableReaderTesting::UserNameCacheCount(), 256);
    const int lookups = mTable->UserNameLookups();
    // Id 1000 was asked first, not last, so remembering only the latest owner would not be enough
    // to answer it here.
    reader.UserNameForID(1000);
    EXPECT_EQ(mTable->UserNameLookups(), lookups); // answered from the cache
    // One id beyond the limit clears all 256 entries and is then stored itself, which leaves 1.
    reader.UserNameForID(5000);
    EXPECT_EQ(ProcessTableReaderTesting::UserNameCacheCount(), 1);
}

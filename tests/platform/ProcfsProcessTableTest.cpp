#include "platform/linux/ProcfsProcessTable.h"

#include "platform/linux/ProcProcessFacts.h"

#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using Platform::ProcessReading;
using Platform::Linux::ProcfsProcessTable;

namespace {

// A child of this test that keeps one core busy with the given memory
// touched, until it is killed.
pid_t BusyChild(size_t bytes)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Every store and load goes through a volatile pointer: an
        // optimised build would drop work whose result nobody reads.
        void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            ::_exit(1);
        }
        volatile unsigned char* pages = static_cast<unsigned char*>(memory);
        for (size_t at = 0; at < bytes; at += 4096) {
            pages[at] = 1;
        }
        for (size_t at = 0;; at = (at + 4096) % bytes) {
            pages[at] = static_cast<unsigned char>(pages[at] + 1);
        }
    }
    return pid;
}

void EndChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// ps's figures of one process: resident kilobytes and the share of one core
// over its lifetime, in percent.
bool PsFigures(pid_t pid, double& residentKiB, double& cpuPercent)
{
    QProcess ps;
    ps.start(QStringLiteral("ps"),
             {QStringLiteral("-o"), QStringLiteral("rss=,pcpu="), QStringLiteral("-p"), QString::number(pid)});
    if (!ps.waitForFinished(10000)) {
        return false;
    }
    const QStringList fields = QString::fromUtf8(ps.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (fields.size() != 2) {
        return false;
    }
    residentKiB = fields.at(0).toDouble();
    cpuPercent = fields.at(1).toDouble();
    return true;
}

// A /proc of its own: the boot time and one process 4000 with the stat and
// status texts given.
struct FakeProc {
    QTemporaryDir Root;

    FakeProc()
    {
        Write(QStringLiteral("stat"), "cpu 1 2 3\nbtime 1700000000\n");
        QDir(Root.path()).mkdir(QStringLiteral("4000"));
    }
    // Rewrites the file in place, so an open descriptor sees the new text.
    void Write(const QString& name, const QByteArray& text)
    {
        QFile file(Root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write(text);
    }
    void SetStat(const char* name, quint64 userTicks, quint64 startTicks, quint64 residentPages)
    {
        Write(QStringLiteral("4000/stat"), QByteArray("4000 (") + name + ") S 1 4000 4000 0 -1 4194560 10 0 0 0 "
                                               + QByteArray::number(userTicks) + " 5 0 0 20 0 1 0 "
                                               + QByteArray::number(startTicks) + " 1000000 "
                                               + QByteArray::number(residentPages) + " 0\n");
    }
    static QByteArray Status(quint32 uid, const QByteArray& capabilities)
    {
        const QByteArray id = QByteArray::number(uid);
        return "Name:\ttool\nUid:\t" + id + "\t" + id + "\t" + id + "\t" + id + "\nGid:\t" + id + "\t" + id + "\t" + id
               + "\t" + id + "\n" + capabilities;
    }
};

} // namespace

TEST(ProcfsProcessTable, ReadsAChildConsistentlyAndListsIt)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<qint32>(child.processId());
    // Started means exec'd, not yet run: until the child has touched its
    // pages the kernel may still count no resident memory for it. Asleep,
    // it has.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") S ");
    }));
    ProcfsProcessTable table;

    QList<qint32> pids;
    bool limited = true;
    QString failure;
    ASSERT_TRUE(table.ListProcessIds(pids, limited, failure));
    EXPECT_FALSE(limited);
    EXPECT_TRUE(pids.contains(pid));
    EXPECT_TRUE(pids.contains(table.OwnProcessID()));
    EXPECT_EQ(pids.count(pid), 1);

    const ProcessReading reading = table.Read(pid, true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.PID, pid);
    EXPECT_EQ(reading.Identity.ParentPID, static_cast<quint32>(::getpid()));
    EXPECT_EQ(reading.Identity.UserID, ::getuid());
    EXPECT_EQ(reading.Identity.CommandName, QByteArray("sleep"));
    EXPECT_TRUE(reading.ExecutablePath.endsWith("/sleep")) << reading.ExecutablePath.constData();
    // Started just now, to the second (the boot time is whole seconds).
    EXPECT_NEAR(static_cast<double>(reading.Identity.StartSeconds), table.WallSeconds(), 10.0);
    EXPECT_LT(reading.Identity.StartMicroseconds, 1000000u);
    EXPECT_TRUE(reading.HasUsage);
    EXPECT_GT(reading.Usage.ResidentBytes, 0u);
    EXPECT_LE(reading.Usage.SampledAt, reading.Usage.FinishedAt);

    // The stamps of a whole reading and of a steady one lie between the
    // clocks read around them; the calendar ones too, to within the drift a
    // millisecond allows.
    for (int pass = 0; pass < 2; ++pass) {
        ProcfsProcessTable fresh;
        if (pass == 1) {
            ASSERT_EQ(fresh.Read(pid, true).Result, ProcessReading::Outcome::Read);
        }
        const double monotonicBefore = fresh.MonotonicSeconds();
        const double wallBefore = fresh.WallSeconds();
        const ProcessReading stamped = fresh.Read(pid, true);
        const double monotonicAfter = fresh.MonotonicSeconds();
        const double wallAfter = fresh.WallSeconds();
        ASSERT_EQ(stamped.Result, ProcessReading::Outcome::Read) << pass;
        const Platform::ProcessUsage& usage = stamped.Usage;
        EXPECT_LE(monotonicBefore, usage.SampledAt) << pass;
        EXPECT_LE(usage.SampledAt, usage.FinishedAt) << pass;
        EXPECT_LE(usage.FinishedAt, monotonicAfter) << pass;
        EXPECT_DOUBLE_EQ(usage.FinishedAt, static_cast<double>(usage.WallNanoseconds) / 1e9) << pass;
        EXPECT_GE(usage.SampledWallTime, wallBefore - 0.001) << pass;
        EXPECT_LE(usage.SampledWallTime, usage.FinishedWallTime) << pass;
        EXPECT_LE(usage.FinishedWallTime, wallAfter + 0.001) << pass;
    }

    // A fresh single reading agrees with the scan's on the identity.
    const auto identity = table.Identity(pid);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->StartSeconds, reading.Identity.StartSeconds);
    EXPECT_EQ(identity->StartMicroseconds, reading.Identity.StartMicroseconds);
    EXPECT_EQ(table.ExecutablePath(pid), reading.ExecutablePath);
    child.kill();
    child.waitForFinished(5000);
}

TEST(ProcfsProcessTable, AProcessThatEndedBetweenReadsIsNeverFollowed)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<qint32>(child.processId());
    ProcfsProcessTable table;
    ASSERT_EQ(table.Read(pid, false).Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(table.KeptHandles(), 1);

    child.kill();
    ASSERT_TRUE(child.waitForFinished(5000));
    EXPECT_EQ(table.Read(pid, false).Result, ProcessReading::Outcome::Unavailable);
    EXPECT_EQ(table.KeptHandles(), 0);
    EXPECT_FALSE(table.Identity(pid).has_value());
    EXPECT_TRUE(table.ExecutablePath(pid).isEmpty());
}

TEST(ProcfsProcessTable, ANameHoldingAClosingParenthesisDoesNotShiftTheFields)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString tricky = folder.filePath(QStringLiteral("a) 1 2 (b"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), tricky));
    QProcess child;
    child.start(tricky, {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted(5000));
    ProcfsProcessTable table;
    const ProcessReading reading = table.Read(static_cast<qint32>(child.processId()), true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.CommandName, QByteArray("a) 1 2 (b"));
    EXPECT_EQ(reading.Identity.ParentPID, static_cast<quint32>(::getpid()));
    child.kill();
    child.waitForFinished(5000);
}

TEST(ProcfsProcessTable, KernelThreadsAreSystemProcesses)
{
    QFile status(QStringLiteral("/proc/2/status"));
    if (!status.open(QIODevice::ReadOnly) || !status.readAll().contains("Kthread:\t1")) {
        GTEST_SKIP() << "no kernel thread is visible here";
    }
    ProcfsProcessTable table;
    const auto identity = table.Identity(2);
    ASSERT_TRUE(identity.has_value());
    EXPECT_TRUE(identity->Flags & Platform::kProcessFlagSystem);
    const auto own = table.Identity(table.OwnProcessID());
    ASSERT_TRUE(own.has_value());
    EXPECT_FALSE(own->Flags & Platform::kProcessFlagSystem);
}

TEST(ProcfsProcessTable, ABusyChildsCPUAndMemoryMatchWhatPsReports)
{
    constexpr size_t kBytes = 64u << 20;
    const pid_t pid = BusyChild(kBytes);
    ASSERT_GT(pid, 0);
    ProcfsProcessTable table;
    // Wait until the memory is touched and the child has run a while.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            const ProcessReading reading = table.Read(pid, true);
            return reading.Usage.ResidentBytes >= kBytes
                   && reading.Usage.UserNanoseconds + reading.Usage.SystemNanoseconds >= 500000000ULL;
        },
        30000));
    // ps gives the share of one core over the process's life, from a CPU
    // time and a clock it reads at moments of its own, which a loaded
    // machine can set far apart. Readings just before and just after ps
    // bracket both: the share lies between the least CPU time over the
    // longest life and the most CPU time over the shortest.
    const std::optional<quint64> boot = Platform::Linux::ProcProcessFacts::BootSeconds();
    ASSERT_TRUE(boot.has_value());
    const auto secondsLived = [&](const ProcessReading& reading) {
        timespec uptime{};
        ::clock_gettime(CLOCK_BOOTTIME, &uptime);
        const double startAfterBoot = static_cast<double>(reading.Identity.StartSeconds - *boot)
                                      + static_cast<double>(reading.Identity.StartMicroseconds) / 1e6;
        return static_cast<double>(uptime.tv_sec) + uptime.tv_nsec / 1e9 - startAfterBoot;
    };
    const auto cpuSeconds = [](const ProcessReading& reading) {
        return static_cast<double>(reading.Usage.UserNanoseconds + reading.Usage.SystemNanoseconds) / 1e9;
    };
    const ProcessReading before = table.Read(pid, true);
    const double livedBefore = secondsLived(before);
    double psKiB = 0;
    double psCPU = 0;
    const bool psRan = PsFigures(pid, psKiB, psCPU);
    const ProcessReading after = table.Read(pid, true);
    const double livedAfter = secondsLived(after);
    EndChild(pid);
    ASSERT_TRUE(psRan);
    ASSERT_EQ(before.Result, ProcessReading::Outcome::Read);
    ASSERT_EQ(after.Result, ProcessReading::Outcome::Read);
    const double kib = static_cast<double>(after.Usage.ResidentBytes) / 1024.0;
    EXPECT_NEAR(kib, psKiB, psKiB * 0.10);
    ASSERT_GT(livedBefore, 0.0);
    const double low = 100.0 * cpuSeconds(before) / livedAfter;
    const double high = 100.0 * cpuSeconds(after) / livedBefore;
    // ps shows tenths of a per cent, and reads the start and the uptime in
    // clock ticks: over a life of half a second, a tick at each end moves
    // its share by several per cent.
    const double tick = 1.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    const double slack = 1.0 + 100.0 * 2.0 * tick / livedBefore;
    EXPECT_GE(psCPU, low - slack) << "ps " << psCPU << " between " << low << " and " << high;
    EXPECT_LE(psCPU, high + slack) << "ps " << psCPU << " between " << low << " and " << high;
}

// The command name runs to the last closing parenthesis; a text of another
// process or one cut short is refused, not read with its fields shifted.
TEST(ProcfsProcessTable, StatTextsAreReadWholeOrRefused)
{
    const QByteArray tail = " S 1 4000 4000 0 -1 4194560 10 0 0 0 7 5 0 0 20 0 1 0 500 1000000 256 0\n";
    struct Case {
        const char* What;
        QByteArray Stat;
        bool Read;
        QByteArray Name;
    };
    const Case cases[] = {
        {"a name holding ') ('", "4000 (a) (b)" + tail, true, "a) (b"},
        {"an empty name", "4000 ()" + tail, true, ""},
        {"another process's text", "4001 (tool)" + tail, false, {}},
        {"no closing parenthesis", "4000 (tool" + tail, false, {}},
        {"cut short", "4000 (tool) S 1 4000 4000", false, {}},
    };
    const auto pageSize = static_cast<quint64>(::sysconf(_SC_PAGESIZE));
    const quint64 tick = 1000000000ULL / static_cast<quint64>(::sysconf(_SC_CLK_TCK));
    for (const Case& test : cases) {
        FakeProc proc;
        ASSERT_TRUE(proc.Root.isValid());
        proc.Write(QStringLiteral("4000/stat"), test.Stat);
        proc.Write(QStringLiteral("4000/status"), FakeProc::Status(1000, "CapEff:\t0\n"));
        ProcfsProcessTable table(proc.Root.path());
        const auto identity = table.Identity(4000);
        ASSERT_EQ(identity.has_value(), test.Read) << test.What;
        // Twice: the second reading, with status gone, is the steady one
        // from stat alone, which must find the same name in place.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                proc.Write(QStringLiteral("4000/status"), "");
            }
            const ProcessReading reading = table.Read(4000, true);
            ASSERT_EQ(reading.Result == ProcessReading::Outcome::Read, test.Read) << test.What;
            if (test.Read) {
                EXPECT_EQ(identity->CommandName, test.Name) << test.What;
                EXPECT_EQ(reading.Identity.CommandName, test.Name) << test.What;
                EXPECT_EQ(reading.Identity.ParentPID, 1u) << test.What;
                EXPECT_EQ(reading.Usage.UserNanoseconds, 7 * tick) << test.What;
                EXPECT_EQ(reading.Usage.ResidentBytes, 256 * pageSize) << test.What;
            }
        }
    }
}

// Capabilities that cannot be read must not pass for none: the process then
// counts as privilege-changing.
TEST(ProcfsProcessTable, CapabilitiesAreReadFromTheWholeStatusFile)
{
    const QByteArray padding = "Groups:\t" + QByteArray(9000, '7') + "\n";
    struct Case {
        const char* What;
        QByteArray Tail;
        bool Privileged;
    };
    const Case cases[] = {
        {"no capabilities", "CapEff:\t0000000000000000\n", false},
        {"one capability", "CapEff:\t0000000000000400\n", true},
        {"no CapEff line", "CapPrm:\t0000000000000000\n", true},
        {"an empty CapEff line", "CapEff:\t\n", true},
        {"CapEff past 8 KiB", padding + "CapEff:\t0000000000000400\n", true},
        {"no capabilities past 8 KiB", padding + "CapEff:\t0000000000000000\n", false},
    };
    for (const Case& test : cases) {
        FakeProc proc;
        ASSERT_TRUE(proc.Root.isValid());
        proc.SetStat("tool", 1, 100, 10);
        proc.Write(QStringLiteral("4000/status"), FakeProc::Status(1000, test.Tail));
        ProcfsProcessTable table(proc.Root.path());
        const auto identity = table.Identity(4000);
        ASSERT_TRUE(identity.has_value()) << test.What;
        EXPECT_EQ(bool(identity->Flags & Platform::kProcessFlagPrivilegeChanging), test.Privileged) << test.What;
        const ProcessReading reading = table.Read(4000, false);
        ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read) << test.What;
        EXPECT_EQ(bool(reading.Identity.Flags & Platform::kProcessFlagPrivilegeChanging), test.Privileged) << test.What;
    }
}

// A steady pass reads the CPU time and resident size from stat alone; the
// owner and names come from the whole reading of a process new to the table.
TEST(ProcfsProcessTable, AKnownProcessIsReadFromItsStatAlone)
{
    FakeProc proc;
    ASSERT_TRUE(proc.Root.isValid());
    proc.SetStat("tool", 100, 500, 256);
    proc.Write(QStringLiteral("4000/status"), FakeProc::Status(1000, "CapEff:\t0\n"));
    ProcfsProcessTable table(proc.Root.path());
    ProcessReading reading = table.Read(4000, true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.UserID, 1000u);
    EXPECT_EQ(reading.Usage.ResidentBytes, 256u * static_cast<quint64>(::sysconf(_SC_PAGESIZE)));

    // A status that could not be read any more does not matter while the
    // process keeps its start, name and owner.
    proc.Write(QStringLiteral("4000/status"), "");
    proc.SetStat("tool", 300, 500, 512);
    reading = table.Read(4000, true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.UserID, 1000u);
    EXPECT_EQ(reading.Usage.UserNanoseconds, 300u * 1000000000ULL / static_cast<quint64>(::sysconf(_SC_CLK_TCK)));
    EXPECT_EQ(reading.Usage.ResidentBytes, 512u * static_cast<quint64>(::sysconf(_SC_PAGESIZE)));

    // Another name (a new program) is read whole again.
    proc.Write(QStringLiteral("4000/status"), FakeProc::Status(2000, "CapEff:\t0\n"));
    proc.SetStat("other", 300, 500, 512);
    reading = table.Read(4000, true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.UserID, 2000u);
    EXPECT_EQ(reading.Identity.CommandName, QByteArray("other"));
}

namespace {

// A table made while the open-file limit leaves room for `kept` open stat
// files; the limit is put back at once.
std::unique_ptr<ProcfsProcessTable> TableKeeping(int kept, const QString& root = QStringLiteral("/proc"))
{
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit narrow = saved;
    narrow.rlim_cur = static_cast<rlim_t>(256 + 2 * kept);
    ::setrlimit(RLIMIT_NOFILE, &narrow);
    auto table = std::make_unique<ProcfsProcessTable>(root);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    return table;
}

} // namespace

// A process beyond the share of open files keeps no stat file open, and is
// still read from its stat alone while its start, name and owner stay; a
// new start time (another process of that id) is read whole.
TEST(ProcfsProcessTable, BeyondTheShareOfOpenFilesAKnownProcessIsReadFromItsStatAlone)
{
    FakeProc proc;
    ASSERT_TRUE(proc.Root.isValid());
    proc.SetStat("tool", 100, 500, 256);
    proc.Write(QStringLiteral("4000/status"), FakeProc::Status(1000, "CapEff:\t0\n"));
    const auto table = TableKeeping(0, proc.Root.path());
    ASSERT_EQ(table->Read(4000, true).Result, ProcessReading::Outcome::Read);
    table->FinishPass();
    EXPECT_EQ(table->KeptHandles(), 0);

    proc.Write(QStringLiteral("4000/status"), "");
    proc.SetStat("tool", 300, 500, 512);
    ProcessReading reading = table->Read(4000, true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.UserID, 1000u);
    EXPECT_EQ(reading.Usage.UserNanoseconds, 300u * 1000000000ULL / static_cast<quint64>(::sysconf(_SC_CLK_TCK)));
    EXPECT_EQ(reading.Usage.ResidentBytes, 512u * static_cast<quint64>(::sysconf(_SC_PAGESIZE)));
    table->FinishPass();
    EXPECT_EQ(table->KeptHandles(), 0);

    proc.Write(QStringLiteral("4000/status"), FakeProc::Status(2000, "CapEff:\t0\n"));
    proc.SetStat("tool", 0, 900, 512);
    reading = table->Read(4000, true);
    ASSERT_EQ(reading.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(reading.Identity.UserID, 2000u);
    EXPECT_EQ(reading.Identity.StartSeconds, 1700000000u + 900u / static_cast<quint64>(::sysconf(_SC_CLK_TCK)));

    ASSERT_TRUE(QFile::remove(proc.Root.filePath(QStringLiteral("4000/stat"))));
    EXPECT_NE(table->Read(4000, true).Result, ProcessReading::Outcome::Read);
}

// Kept or beyond the share of open files, a process that takes other ids
// without starting another program is read whole with them, and one that
// ended is not read.
TEST(ProcfsProcessTable, AProcessThatTakesOtherIdsIsReadAnew)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "taking another user's ids needs root";
    }
    for (const int kept : {0, 16}) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            char byte = 0;
            if (::read(go[0], &byte, 1) == 1 && ::setresgid(65534, 65534, 65534) == 0
                && ::setresuid(65534, 65534, 65534) == 0) {
                for (;;) {
                    ::pause();
                }
            }
            ::_exit(1);
        }
        ASSERT_GT(pid, 0);
        ::close(go[0]);
        const auto table = TableKeeping(kept);
        const ProcessReading before = table->Read(pid, true);
        ASSERT_EQ(before.Result, ProcessReading::Outcome::Read) << kept;
        EXPECT_EQ(before.Identity.EffectiveUserID, 0u) << kept;
        EXPECT_EQ(table->KeptHandles(), kept > 0 ? 1 : 0);
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                const ProcessReading after = table->Read(pid, true);
                return after.Result == ProcessReading::Outcome::Read && after.Identity.UserID == 65534u
                       && after.Identity.EffectiveUserID == 65534u
                       && after.Identity.StartSeconds == before.Identity.StartSeconds;
            },
            10000))
            << kept;
        EndChild(pid);
        ::close(go[1]);
        EXPECT_NE(table->Read(pid, true).Result, ProcessReading::Outcome::Read) << kept;
        EXPECT_EQ(table->KeptHandles(), 0) << kept;
    }
}

// A process that starts another program keeps its id and start time; its
// name and executable follow the new program.
TEST(ProcfsProcessTable, AProcessThatStartsAnotherProgramIsReadAnew)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString go = folder.filePath(QStringLiteral("go"));
    QProcess child;
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done; exec /bin/sleep 30").arg(go)});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<qint32>(child.processId());
    ProcfsProcessTable table;
    const ProcessReading before = table.Read(pid, true);
    ASSERT_EQ(before.Result, ProcessReading::Outcome::Read);
    EXPECT_EQ(before.Identity.CommandName, QByteArray("sh"));
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_TRUE(TestSupport::WaitUntil(
        [&] {
            const ProcessReading after = table.Read(pid, true);
            return after.Result == ProcessReading::Outcome::Read && after.Identity.CommandName == "sleep"
                   && after.ExecutablePath.endsWith("/sleep")
                   && after.Identity.StartSeconds == before.Identity.StartSeconds;
        },
        10000));
    child.kill();
    child.waitForFinished(5000);
}

namespace {

TEST(ProcfsArchitecture, ElfHeadersGiveMachineAndWidth)
{
    const auto header = [](char elfClass, char encoding, quint16 machine) {
        QByteArray bytes("\x7f"
                         "ELF",
                         4);
        bytes.append(elfClass).append(encoding).append(QByteArray(12, '\0'));
        if (encoding == 2) {
            bytes.append(char(machine >> 8)).append(char(machine & 0xff));
        } else {
            bytes.append(char(machine & 0xff)).append(char(machine >> 8));
        }
        return bytes;
    };
    const qint64 wide = Platform::kArchitecture64Bit;
    EXPECT_EQ(Platform::Linux::ElfArchitecture(header(2, 1, 62)), 62 + wide);
    EXPECT_EQ(Platform::Linux::ElfArchitecture(header(2, 1, 183)), 183 + wide);
    EXPECT_EQ(Platform::Linux::ElfArchitecture(header(1, 1, 3)), 3);
    EXPECT_EQ(Platform::Linux::ElfArchitecture(header(2, 2, 21)), 21 + wide) << "big-endian";
    EXPECT_EQ(Platform::Linux::ElfArchitecture(header(3, 1, 62)), 0) << "no such class";
    EXPECT_EQ(Platform::Linux::ElfArchitecture(header(2, 1, 0)), 0);
    EXPECT_EQ(Platform::Linux::ElfArchitecture(QByteArray("#!/bin/sh\n echo not a program")), 0);
    EXPECT_EQ(Platform::Linux::ElfArchitecture(QByteArray("\x7f"
                                                          "ELF",
                                                          4)),
              0)
        << "cut short";

    // This test program's own header, as the table reads it.
    ProcfsProcessTable table;
    EXPECT_GT(table.ExecutableArchitecture(static_cast<qint32>(::getpid())), 0);
    EXPECT_EQ(table.ExecutableArchitecture(0), 0);
}

} // namespace

// The real sampling tool against a real child process.
#include "sampling/SampleReportCheck.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

namespace {

// The build must define VANTREL_BUILD_DIR as a string literal, because it is joined to the text
// after it at compile time.
const QString sampleToolPath = QStringLiteral(VANTREL_BUILD_DIR "/src/vantrel-sample");
const QString busyLoopPath = QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_BusyLoop");

// A field of /proc/PID/status, such as "State" or "TracerPid".
QString ProcessStatusField(qint64 pid, const QString& field)
{
    // The kernel writes this file afresh for each open, so every call sees the process as it is
    // now.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A process that is gone has no such file. The empty answer equals neither "0" nor a process
    // number, so a check that expects one of those fails instead of passing for a dead target.
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        // The colon belongs to the match, so a field whose name merely begins with the wanted one
        // is passed over. From "State:\tR (running)" the caller gets "R (running)", without the
        // tab.
        if (text.startsWith(field + QLatin1Char(':')))
            return text.mid(field.size() + 1).trimmed();
    }
    return {};
}

// Waits for a condition; the bound only keeps a broken tool from hanging the suite.
template <typename Condition>
bool WaitUntil(Condition condition)
{
    // 6000 rounds of 10 ms give about a minute, plus whatever the condition itself takes.
    for (int tries = 0; tries < 6000; ++tries) {
        if (condition())
            return true;
        QThread::msleep(10);
    }
    // The last round ends with a sleep, so the condition gets one more look before the wait counts
    // as failed.
    return condition();
}

// One thread's tree in a report: the samples it had and, for each frame
// line, its count and its text.
struct SampledThread {
    // The number on the thread's own line, against which the counts of its frames are measured.
    int samples = 0;
    // In the order of the report. How deep a frame was nested is not kept.
    QList<QPair<int, QString>> frames;

    // The count of the first frame whose text begins with the given name; whatever follows the
    // name on that line does not matter. 0 means that the thread was not seen in that function, so
    // callers also use it to tell threads apart. A function that appears in several branches is
    // counted in the first one only.
    int CountOf(const QString& frame) const
    {
        for (const auto& [count, text] : frames) {
            if (text.startsWith(frame))
                return count;
        }
        return 0;
    }
};

// Turns the text after the "Call graph:" heading into one entry per thread. A report without that
// heading gives an empty list.
QList<SampledThread> ThreadsOfReport(const QString& report)
{
    // Takes the count from a line such as "    120 Thread_4711", here 120.
    static const QRegularExpression threadLine(QStringLiteral("^    (\\d+) Thread_\\d+"));
    // Takes "120" and "main" from a line such as "    +   120 main". The blanks after the plus
    // sign may be any number, so frames at different depths match alike.
    static const QRegularExpression frameLine(QStringLiteral("^    \\+ +(\\d+) (.*)$"));
    QList<SampledThread> threads;
    for (const QString& line : report.section(QStringLiteral("Call graph:\n"), 1).split(QLatin1Char('\n'))) {
        if (const auto thread = threadLine.match(line); thread.hasMatch()) {
            threads.append(SampledThread{thread.captured(1).toInt(), {}});
        } else if (const auto frame = frameLine.match(line); frame.hasMatch() && !threads.isEmpty()) {
            // A frame line carries no thread number: it belongs to the thread line read last. The
            // check for an empty list above keeps last() from being called when no thread has been
            // read yet.
            threads.last().frames.append({frame.captured(1).toInt(), frame.captured(2)});
        }
    }
    return threads;
}

// Gives each test a freshly started target in mBusyLoop, with its process number in mPid, and ends
// that target afterwards. A test that needs another program or other arguments calls StartTarget
// again, which replaces both.
class SampleToolTest : public ::testing::Test {
protected:
    void SetUp() override { StartTarget(busyLoopPath); }
    void TearDown() override
    {
        // The kill signal also ends a process that is stopped, so a target left halted by a failed
        // test does not block the wait that follows.
        mBusyLoop.kill();
        mBusyLoop.waitForFinished(-1);
    }

    void StartTarget(const QString& program, const QStringList& arguments = {})
    {
        // QProcess does not start a second program while the first one runs, so the old target has
        // to be ended and waited for first.
        if (mBusyLoop.state() != QProcess::NotRunning) {
            mBusyLoop.kill();
            mBusyLoop.waitForFinished(-1);
        }
        mBusyLoop.start(program, arguments);
        ASSERT_TRUE(mBusyLoop.waitForStarted(-1));
        // Being started only means that the program was launched. Waiting for its first output as
        // well holds the test back until the target's own code has run.
        ASSERT_TRUE(mBusyLoop.waitForReadyRead(-1));
        // Read anew at each start, since a replaced target has another process number.
        mPid = mBusyLoop.processId();
    }

    // The tool's report of the target over `seconds`, as bytes; the test is
    // skipped where this machine does not permit tracing.
    QByteArray SampleTarget(int seconds)
    {
        QProcess tool;
        // With /dev/stdout as its file the tool writes the report into the pipe that this QProcess
        // reads, apart from the messages on standard error.
        tool.start(sampleToolPath, {QString::number(mPid), QString::number(seconds), QStringLiteral("10"),
                                    QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
        EXPECT_TRUE(tool.waitForFinished(-1));
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        // The refusal is only noted here. GTEST_SKIP and the ASSERT macros return without a value,
        // so they cannot stand in a function that returns bytes; the caller has to look at
        // mToolRefused and skip.
        mToolRefused = errors.contains(QStringLiteral("not permitted"));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        // A refusal may end with any exit code; every other run has to end with 0.
        EXPECT_TRUE(mToolRefused || tool.exitCode() == 0) << qPrintable(errors);
        return tool.readAllStandardOutput();
    }

    // The target runs on its own again: nobody traces it and nothing keeps it stopped.
    void ExpectTargetLetGo()
    {
        // The kernel gives 0 as the tracer of a process that nobody traces.
        EXPECT_EQ(ProcessStatusField(mPid, QStringLiteral("TracerPid")), QStringLiteral("0"));
        const QString state = ProcessStatusField(mPid, QStringLiteral("State"));
        // In this field "t" is a stop made by a tracer and "T" a stop made by a signal. Running
        // and sleeping states, such as "R" and "S", pass.
        EXPECT_FALSE(state.startsWith(QLatin1Char('t')) || state.startsWith(QLatin1Char('T'))) << qPrintable(state);
    }

    QProcess mBusyLoop;
    qint64 mPid = 0;
    bool mToolRefused = false;
};

TEST_F(SampleToolTest, ReportNamesTheBusyFunctionAndIsComplete)
{
    QProcess tool;
    tool.start(sampleToolPath, {QString::number(mPid), QStringLiteral("1"), QStringLiteral("10"),
                                QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    ASSERT_TRUE(tool.waitForFinished(-1));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    // Looked at before the exit code, so that a machine which forbids tracing skips the test
    // instead of failing it.
    if (errors.contains(QStringLiteral("not permitted")))
        GTEST_SKIP() << "this machine does not permit process tracing: " << qPrintable(errors);
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << qPrintable(errors);

    const QString report = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(report.startsWith(QStringLiteral("Process:"))) << qPrintable(report.left(200));
    EXPECT_TRUE(ApplicationDiagnostics::IsCompleteReport(report, mPid)) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("busyloop::SpinInBusyLoop()"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Path:            ") + busyLoopPath)) << qPrintable(report);
    // Both threads of the fixture have a tree of their own.
    EXPECT_EQ(report.count(QStringLiteral(" Thread_")), 2) << qPrintable(report);
    ExpectTargetLetGo();
}

TEST_F(SampleToolTest, TerminationLetsTheTargetGo)
{
    QProcess tool;
    // Ten minutes of sampling make sure that the tool is still at work when it is terminated
    // below.
    tool.start(sampleToolPath, {QString::number(mPid), QStringLiteral("600"), QStringLiteral("10"),
                                QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    ASSERT_TRUE(tool.waitForStarted(-1));
    const QString toolPid = QString::number(tool.processId());
    // The signal must not be sent before the kernel names the tool as the tracer, or the test
    // would show nothing about letting a traced target go.
    const bool traced = WaitUntil([&] {
        return ProcessStatusField(mPid, QStringLiteral("TracerPid")) == toolPid || tool.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(traced);
    if (tool.state() == QProcess::NotRunning)
        GTEST_SKIP() << "the tool could not trace: " << tool.readAllStandardError().constData();

    tool.terminate();
    ASSERT_TRUE(tool.waitForFinished(-1));
    // QProcess reports death by a signal as CrashExit, so this says that the tool did not turn the
    // signal into an ordinary exit.
    EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
    ExpectTargetLetGo();
}

TEST_F(SampleToolTest, RefusesAProcessItMayNotTrace)
{
    QProcess tool;
    qint64 target = mPid;
    if (geteuid() == 0) {
        // As root every process may be traced; run the tool as nobody against a root process.
        tool.setChildProcessModifier([] {
            // The order matters: groups and group id go first, because a process that has given up
            // the root user may no longer change them. Real, effective and saved ids are all
            // replaced, so none is left to go back to.
            const gid_t nobodyGroup = 65534;
            const uid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0
                || setresuid(nobody, nobody, nobody) != 0)
                _exit(77);
        });
    } else {
        // Process 1 belongs to root, so an ordinary user may not trace it.
        target = 1;
    }
    tool.start(sampleToolPath, {QString::number(target), QStringLiteral("1"), QStringLiteral("10"),
                                QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    // The unprivileged user may be unable to reach or run the tool in the build directory, which
    // says nothing about the tool itself.
    if (!tool.waitForStarted(-1))
        GTEST_SKIP() << "the tool could not be started as another user";
    ASSERT_TRUE(tool.waitForFinished(-1));
    // 77 comes from the modifier above, which leaves the child before the tool is ever run.
    if (tool.exitCode() == 77)
        GTEST_SKIP() << "this machine does not let the test change user";

    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(tool.exitCode(), 0);
    // The whole of standard error is compared, so an additional line would fail the test as well.
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()),
              QStringLiteral("Vantrel is not permitted to sample process %1 (it belongs to another user, or this "
                             "system restricts process tracing).\n")
                  .arg(target));
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
    ExpectTargetLetGo();
}

TEST_F(SampleToolTest, EverythingItWritesIsUtf8)
{
    // The kernel keeps 15 bytes of a thread's name: a program named
    // "abcdefghijklmnä" runs as "abcdefghijklmn" and half a letter.
    QTemporaryDir folder;
    // Fourteen letters of one byte and an "ä" of two make 16 bytes, one more than the kernel
    // keeps.
    const QString program = folder.filePath(QStringLiteral("abcdefghijklmnä"));
    // The copy takes over the permissions of the original, so it can be run.
    ASSERT_TRUE(QFile::copy(busyLoopPath, program));
    StartTarget(program);
    const QByteArray bytes = SampleTarget(1);
    if (mToolRefused)
        GTEST_SKIP() << "this machine does not permit process tracing";

    // QString::fromUtf8 would replace bad bytes without a word; the decoder also remembers that it
    // met them.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString report = decoder.decode(bytes);
    EXPECT_FALSE(decoder.hasError()) << bytes.left(600).constData();
    EXPECT_TRUE(report.contains(QStringLiteral("Process:         abcdefghijklmnä [%1]\n").arg(mPid)))
        << qPrintable(report.left(600));
    // The half letter must reach the report as a properly encoded U+FFFD. Had the tool written the
    // raw byte, this text would look the same after decoding, and only the decoder's error above
    // would tell the difference.
    EXPECT_TRUE(report.contains(QStringLiteral("   abcdefghijklmn\uFFFD\n"))) << qPrintable(report.left(600));
    EXPECT_TRUE(ApplicationDiagnostics::IsCompleteReport(report, mPid));
}

TEST_F(SampleToolTest, ATargetAnotherProgramTracesGetsThatReason)
{
    QProcess first;
    first.start(sampleToolPath, {QString::number(mPid), QStringLiteral("600"), QStringLiteral("10"),
                                 QStringLiteral("-file"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(first.waitForStarted(-1));
    const QString firstPid = QString::number(first.processId());
    // The second tool may start only once the first is the tracer; otherwise either of them could
    // win.
    ASSERT_TRUE(WaitUntil([&] {
        return ProcessStatusField(mPid, QStringLiteral("TracerPid")) == firstPid
               || first.state() == QProcess::NotRunning;
    }));
    if (first.state() == QProcess::NotRunning)
        GTEST_SKIP() << "the tool could not trace: " << first.readAllStandardError().constData();

    QProcess second;
    second.start(sampleToolPath, {QString::number(mPid), QStringLiteral("1"), QStringLiteral("10"),
                                  QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    ASSERT_TRUE(second.waitForFinished(-1));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardError()),
              QStringLiteral("Vantrel cannot sample process %1 because another program (vantrel-sample, process %2) "
                             "is already tracing it.\n")
                  .arg(mPid)
                  .arg(firstPid));
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(-1));
    ExpectTargetLetGo();
}

TEST_F(SampleToolTest, EveryThreadOfAManyThreadProgramHasItsOwnStackAtEverySample)
{
    // Forty threads wait for good, one waits in two places by turns, one
    // wakes once a second and the main thread spins. The waiting ones are
    // halted once; each sample must still count each thread where it is.
    StartTarget(busyLoopPath, {QStringLiteral("--idle"), QStringLiteral("40"), QStringLiteral("--alternating")});
    const QString report = QString::fromUtf8(SampleTarget(2));
    if (mToolRefused)
        GTEST_SKIP() << "this machine does not permit process tracing";

    const QList<SampledThread> threads = ThreadsOfReport(report);
    ASSERT_EQ(threads.size(), 43) << qPrintable(report.left(2000));
    int waitingForGood = 0;
    for (const SampledThread& thread : threads) {
        ASSERT_GT(thread.samples, 0);
        // A thread is known by the function it is found in. If it has 200 samples, the function
        // must be counted 200 times; 199 would mean that one sample lost the thread or put it
        // elsewhere.
        if (const int count = thread.CountOf(QStringLiteral("busyloop::WaitForever()")); count > 0) {
            ++waitingForGood;
            EXPECT_EQ(count, thread.samples);
        }
        if (const int count = thread.CountOf(QStringLiteral("busyloop::SpinInBusyLoop()")); count > 0) {
            EXPECT_EQ(count, thread.samples);
        }
        // The thread that waits by turns is seen in both places.
        if (thread.CountOf(QStringLiteral("busyloop::WaitInFirstPlace()")) > 0) {
            // A stack taken once and then repeated for each sample would show only one of the two
            // places.
            EXPECT_GT(thread.CountOf(QStringLiteral("busyloop::WaitInSecondPlace()")), 0) << qPrintable(report);
        }
    }
    // The checks in the loop apply only to threads that were recognised, so they would also pass
    // if none were. This count and the next one rule that out.
    EXPECT_EQ(waitingForGood, 40);
    EXPECT_EQ(std::count_if(threads.begin(), threads.end(),
                            [](const SampledThread& thread) {
                                return thread.CountOf(QStringLiteral("busyloop::WaitInFirstPlace()")) > 0;
                            }),
              1)
        << qPrintable(report);
    ExpectTargetLetGo();
}

} // namespace

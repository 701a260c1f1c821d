#include "core/ToolRunner.h"
#include "foundation/WorkerThread.h"
#include "platform/linux/LinuxToolLauncher.h"
#include "platform/sim/SimToolLauncher.h"
#include "support/EventLoop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray kNotFound = "The command could not run because the tool was not found: ";

// Runs fixture scripts written into a temporary folder through the real
// launcher; only /bin/sh and its built-ins are used.
class ToolRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        mPrevious = Platform::ServiceSlot<Platform::ToolLauncher>::Install(
            std::make_unique<Platform::Linux::LinuxToolLauncher>());
    }
    void TearDown() override { Platform::ServiceSlot<Platform::ToolLauncher>::Install(std::move(mPrevious)); }

    QString Script(const QString& name, const QByteArray& body)
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<Platform::ToolLauncher> mPrevious;
};

TEST_F(ToolRunnerTest, AMissingToolFailsWithMinusOne)
{
    const QString path = mFolder.filePath("no-such-tool");
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run(path, {}, output, true), -1);
    EXPECT_EQ(output, kNotFound + path.toUtf8());

    ToolRunner runner;
    runner.Run(path, {}, false);
    EXPECT_TRUE(runner.HadError);
    EXPECT_EQ(runner.ErrorCode, -1);
}

TEST_F(ToolRunnerTest, ExitCodeAndWhichStreamIsTheOutput)
{
    struct Case {
        const char* name;
        QByteArray body;
        qint64 code;
        QByteArray output;
    };
    const std::vector<Case> cases = {
        {"stderr only, code 3", "printf 'bad thing' >&2; exit 3", 3, "bad thing"},
        {"both streams, code 0", "printf 'out'; printf 'err' >&2", 0, "out"},
        {"stdout, code 4", "printf 'out'; printf 'err' >&2; exit 4", 4, "out"},
        {"nothing, code 0", "exit 0", 0, ""},
        {"killed by a signal", "printf 'partial'; kill -9 $$", 9, "partial"},
    };
    for (const Case& c : cases) {
        const QString path = Script(QStringLiteral("tool"), c.body);
        ToolRunner runner;
        runner.Run(path, {}, false);
        EXPECT_EQ(runner.ErrorCode, c.code) << c.name;
        EXPECT_EQ(runner.Result, c.output) << c.name;
        EXPECT_FALSE(runner.HadError) << c.name;
    }
}

TEST_F(ToolRunnerTest, MoreStandardErrorThanAPipeHoldsBeforeAnyOutputDoesNotStall)
{
    // 128 KiB on standard error before one word on standard output.
    const QString path = Script(QStringLiteral("noisy"),
                                "s=e; i=0; while [ $i -lt 17 ]; do s=\"$s$s\"; i=$((i+1)); done\n"
                                "printf '%s' \"$s\" >&2\nprintf 'done'\nexit 1");
    ToolRunner runner;
    runner.Run(path, {}, false);
    EXPECT_EQ(runner.ErrorCode, 1);
    EXPECT_EQ(runner.Result, "done");

    const QString quiet = Script(QStringLiteral("quiet"),
                                 "s=e; i=0; while [ $i -lt 17 ]; do s=\"$s$s\"; i=$((i+1)); done\n"
                                 "printf '%s' \"$s\" >&2\nexit 2");
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run(quiet, {}, output, false), 2);
    EXPECT_EQ(output.size(), 128 * 1024);
}

TEST_F(ToolRunnerTest, ArgumentsReachTheToolAsTheyAre)
{
    const QString path = Script(QStringLiteral("args"), "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done");
    const QStringList arguments = {"two words", "it's", "\"quoted\"", "", "$HOME", "*", "a;b|c", "-detailLevel"};
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run(path, arguments, output, true), 0);
    QByteArray expected;
    for (const QString& argument : arguments) {
        expected += '[' + argument.toUtf8() + "]\n";
    }
    EXPECT_EQ(output, expected);
}

TEST_F(ToolRunnerTest, ConvertMakesUtf8WithLineFeedsAndWithoutItTheBytesStay)
{
    const QString path = Script(QStringLiteral("crlf"), "printf 'a\\r\\nb\\rc\\000d \\303\\251\\n'");
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run(path, {}, output, false), 0);
    EXPECT_EQ(output, QByteArray("a\r\nb\rc\0d \xC3\xA9\n", 12));
    EXPECT_EQ(ToolRunner::Run(path, {}, output, true), 0);
    EXPECT_EQ(output, "a\nb\ncd \xC3\xA9\n");
}

TEST_F(ToolRunnerTest, AToolTheSystemRefusesToStartFailsWithItsReason)
{
    const QString path = mFolder.filePath("not-executable");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ToolRunner runner;
    runner.Run(path, {}, true);
    EXPECT_TRUE(runner.HadError);
    EXPECT_EQ(runner.ErrorCode, -1);
    EXPECT_TRUE(runner.Result.contains("\n\n")) << runner.Result.constData();
}

TEST_F(ToolRunnerTest, TheCallingThreadKeepsHandlingEventsWhileItWaits)
{
    // The tool waits for a file that only a timer of this thread creates.
    const QString flag = mFolder.filePath("flag");
    const QString path = Script(QStringLiteral("wait"),
                                "i=0; while [ ! -e \"$1\" ] && [ $i -lt 3000000 ]; do i=$((i+1)); done\n"
                                "[ -e \"$1\" ] && printf 'seen'");
    QTimer::singleShot(50, [flag] {
        QFile file(flag);
        file.open(QIODevice::WriteOnly);
    });
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run(path, {flag}, output, true), 0);
    EXPECT_EQ(output, "seen");
}

// A worker that runs one tool, as the system report does.
class ToolThread : public WorkerThread {
public:
    QString Path;
    QByteArray Output;
    qint64 Code = 0;

protected:
    void Run() override { Code = ToolRunner::Run(Path, {}, Output, true); }
};

TEST_F(ToolRunnerTest, RunsOnAWorkerThreadAndStopsWithIt)
{
    ToolThread finishing;
    finishing.Path = Script(QStringLiteral("hello"), "printf 'hello'");
    finishing.Start();
    ASSERT_TRUE(finishing.wait(5000));
    EXPECT_EQ(finishing.Code, 0);
    EXPECT_EQ(finishing.Output, "hello");

    ToolThread stopped;
    const QString never = mFolder.filePath("never");
    stopped.Path = Script(QStringLiteral("forever"), "while [ ! -e '" + never.toUtf8() + "' ]; do :; done");
    stopped.Start();
    TestSupport::Spin(100);
    stopped.Stop();
    // A hang guard, not a speed claim: a stop that does not end the tool fails here.
    ASSERT_TRUE(stopped.wait(20000));
    EXPECT_EQ(stopped.Code, -1);
    EXPECT_TRUE(stopped.Output.startsWith("The tool was stopped"));
}

// The simulated launcher: scripted answers, and a record of what was started.
class ToolRunnerSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto sim = std::make_unique<Platform::Sim::SimToolLauncher>();
        mSim = sim.get();
        mPrevious = Platform::ServiceSlot<Platform::ToolLauncher>::Install(std::move(sim));
    }
    void TearDown() override { Platform::ServiceSlot<Platform::ToolLauncher>::Install(std::move(mPrevious)); }

    Platform::Sim::SimToolLauncher* mSim = nullptr;
    std::unique_ptr<Platform::ToolLauncher> mPrevious;
};

TEST_F(ToolRunnerSimTest, AMissingToolStartsNoProcess)
{
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run("/usr/sbin/system_profiler", {"-detailLevel", "mini"}, output, true), -1);
    EXPECT_EQ(output, kNotFound + "/usr/sbin/system_profiler");
    EXPECT_TRUE(mSim->Launches().isEmpty());
}

TEST_F(ToolRunnerSimTest, ASignalWithStatusZeroCountsAsTheAbnormalEnd)
{
    Platform::Sim::ScriptedTool tool;
    tool.Outcome.Status = 0;
    tool.Outcome.NormalExit = false;
    tool.Outcome.StandardError = "crashed";
    mSim->Script("/opt/tool", tool);
    QByteArray output;
    EXPECT_EQ(ToolRunner::Run("/opt/tool", {"a b"}, output, false), 2);
    EXPECT_EQ(output, "crashed");
    ASSERT_EQ(mSim->Launches().size(), 1);
    EXPECT_EQ(mSim->Launches().first().Arguments, QStringList({"a b"}));
}

} // namespace

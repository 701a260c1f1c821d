/*
 * Checks that running child tools are stopped even when they ignore SIGTERM, and that the
 * immediate exit carries its code. Real children are started, found in the child list, stopped,
 * and judged by how QProcess saw them end.
 */
#include "platform/linux/ProcCrashExit.h"

#include "support/EventLoop.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using Platform::Linux::ProcCrashExit;

TEST(ProcCrashExit, StopsEveryChildToolThatStillRuns)
{
    QProcess polite;
    polite.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    // A tool that ignores SIGTERM is ended all the same.
    QProcess stubborn;
    // An ignored signal stays ignored across exec, so sleep inherits it, and exec keeps the
    // process id that QProcess knows.
    stubborn.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec sleep 30")});
    ASSERT_TRUE(polite.waitForStarted(5000));
    ASSERT_TRUE(stubborn.waitForStarted(5000));
    // The shell has installed its trap once it runs sleep: the trap comes
    // before the exec.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        QFile name(QStringLiteral("/proc/%1/comm").arg(stubborn.processId()));
        return name.open(QIODevice::ReadOnly) && name.readAll() == "sleep\n";
    }));

    const std::vector<pid_t> children = ProcCrashExit::ChildrenOf(::getpid());
    EXPECT_NE(std::find(children.begin(), children.end(), pid_t(polite.processId())), children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), pid_t(stubborn.processId())), children.end());

    ProcCrashExit().StopChildTools();
    // The wait is far shorter than the 30 second sleep, so a natural end cannot pass for a stop.
    EXPECT_TRUE(polite.waitForFinished(2000));
    EXPECT_TRUE(stubborn.waitForFinished(2000));
    EXPECT_EQ(polite.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(stubborn.exitStatus(), QProcess::CrashExit);
    // After a crash exit on Unix, QProcess gives the signal number as the exit code.
    EXPECT_EQ(stubborn.exitCode(), SIGKILL) << "only the kill ends it";
}

TEST(ProcCrashExitDeathTest, ExitsAtOnceWithTheCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ProcCrashExit().ExitNow(1), ::testing::ExitedWithCode(1), "");
}

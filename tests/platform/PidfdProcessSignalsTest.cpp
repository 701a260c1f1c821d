/*
 * Checks which process ids can be held and that a signal goes to the held process only while it
 * exists.
 */
#include "platform/linux/PidfdProcessSignals.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using Platform::Linux::PidfdProcessSignals;

TEST(PidfdProcessSignals, NeverHoldsProcessZeroOneOrTheProgramItself)
{
    PidfdProcessSignals sender;
    // To kill(), 0 means the caller's process group and -1 every process it may signal, so neither
    // names a single target.
    EXPECT_EQ(sender.Hold(0), nullptr);
    EXPECT_EQ(sender.Hold(1), nullptr);
    EXPECT_EQ(sender.Hold(-1), nullptr);
    EXPECT_EQ(sender.Hold(static_cast<qint32>(::getpid())), nullptr);
}

TEST(PidfdProcessSignals, ReachesTheHeldChildAndNothingOnceItHasEnded)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted(5000));
    PidfdProcessSignals sender;
    const auto target = sender.Hold(static_cast<qint32>(child.processId()));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(sender.Send(*target, SIGTERM));
    ASSERT_TRUE(child.waitForFinished(5000));
    // SIGTERM ends sleep by signal, which QProcess reports as CrashExit; running to its end would
    // give NormalExit.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // Reaped: whatever now runs under that id is not the held process.
    EXPECT_FALSE(sender.Send(*target, SIGTERM));
}

// The real sampling tool against a real child process.
#include "sampling/SampleReportCheck.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

namespace {

const QString sampleToolPath = QStringLiteral(VANTREL_BUILD_DIR "/src/vantrel-sample");
const QString busyLoopPath = QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_BusyLoop");

// A field of /proc/PID/status, such as "State" or "TracerPid".
QString ProcessStatusField(qint64 pid, const QString& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(field + QLatin1Char(':')))
            return text.mid(field.size() + 1).trimmed();
    }
    return {};
}

// Waits for a condition; the bound only keeps a broken tool from hanging the suite.
template <typename Condition>
bool WaitUntil(Condition condition)
{
    for (int tries = 0; tries < 6000; ++tries) {
        if (condition())
            return true;
        QThread::msleep(10);
    }
    return condition();
}

class SampleToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mBusyLoop.start(busyLoopPath, {});
        ASSERT_TRUE(mBusyLoop.waitForStarted(-1));
        ASSERT_TRUE(mBusyLoop.waitForReadyRead(-1));
        mPid = mBusyLoop.processId();
    }
    void TearDown() override
    {
        mBusyLoop.kill();
        mBusyLoop.waitForFinished(-1);
    }

    // The target runs on its own again: nobody traces it and nothing keeps it stopped.
    void ExpectTargetLetGo()
    {
        EXPECT_EQ(ProcessStatusField(mPid, QStringLiteral("TracerPid")), QStringLiteral("0"));
        const QString state = ProcessStatusField(mPid, QStringLiteral("State"));
        EXPECT_FALSE(state.startsWith(QLatin1Char('t')) || state.startsWith(QLatin1Char('T'))) << qPrintable(state);
    }

    QProcess mBusyLoop;
    qint64 mPid = 0;
};

TEST_F(SampleToolTest, ReportNamesTheBusyFunctionAndIsComplete)
{
    QProcess tool;
    tool.start(sampleToolPath, {QString::number(mPid), QStringLiteral("1"), QStringLiteral("10"),
                                QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    ASSERT_TRUE(tool.waitForFinished(-1));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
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
    tool.start(sampleToolPath, {QString::number(mPid), QStringLiteral("600"), QStringLiteral("10"),
                                QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    ASSERT_TRUE(tool.waitForStarted(-1));
    const QString toolPid = QString::number(tool.processId());
    const bool traced = WaitUntil([&] {
        return ProcessStatusField(mPid, QStringLiteral("TracerPid")) == toolPid || tool.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(traced);
    if (tool.state() == QProcess::NotRunning)
        GTEST_SKIP() << "the tool could not trace: " << tool.readAllStandardError().constData();

    tool.terminate();
    ASSERT_TRUE(tool.waitForFinished(-1));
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
            const gid_t nobodyGroup = 65534;
            const uid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0
                || setresuid(nobody, nobody, nobody) != 0)
                _exit(77);
        });
    } else {
        target = 1;
    }
    tool.start(sampleToolPath, {QString::number(target), QStringLiteral("1"), QStringLiteral("10"),
                                QStringLiteral("-file"), QStringLiteral("/dev/stdout")});
    if (!tool.waitForStarted(-1))
        GTEST_SKIP() << "the tool could not be started as another user";
    ASSERT_TRUE(tool.waitForFinished(-1));
    if (tool.exitCode() == 77)
        GTEST_SKIP() << "this machine does not let the test change user";

    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()),
              QStringLiteral("Vantrel is not permitted to sample process %1 (it belongs to another user, or this "
                             "system restricts process tracing).\n")
                  .arg(target));
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
    ExpectTargetLetGo();
}

} // namespace

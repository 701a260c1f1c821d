#include "platform/linux/LinuxNativeCrashLogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QByteArray OnlyLogIn(const QString& folder, QString* name = nullptr)
{
    const QStringList logs = QDir(folder).entryList(QDir::Files);
    if (logs.size() != 1) {
        ADD_FAILURE() << "logs: " << logs.join(QLatin1Char(' ')).toStdString();
        return {};
    }
    if (name) {
        *name = logs.first();
    }
    QFile file(QDir(folder).filePath(logs.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LinuxNativeCrashLogsDeathTest, AFatalSignalLeavesALogAndStillEndsTheProcess)
{
    // Forked, so the child writes into this folder; it only installs the
    // handler and raises the signal.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    EXPECT_EXIT(
        {
            Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), state.path());
            logs.InstallFatalSignalHandler();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    GTEST_FLAG_SET(death_test_style, style);

    QString name;
    const QByteArray log = OnlyLogIn(state.path() + QStringLiteral("/DiagnosticReports"), &name);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Vantrel-\\d{4}-\\d\\d-\\d\\d-\\d{6}-\\d+\\.crash$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_TRUE(log.startsWith("Process: Vantrel [")) << log.constData();
    EXPECT_TRUE(log.contains("\nSignal: SIGSEGV (11)\nFault address: 0x")) << log.constData();
    EXPECT_TRUE(log.contains("\n\nCall stack:\n")) << log.constData();
    const QFileInfo folder(state.path() + QStringLiteral("/DiagnosticReports"));
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST(LinuxNativeCrashLogs, FactsDescribeTheItemNotTheLinkTarget)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("a.crash"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("12345");
    out.close();
    QFile::link(file, folder.filePath(QStringLiteral("b.crash")));

    Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), folder.path());
    Platform::NativeFileFacts facts;
    ASSERT_TRUE(logs.ReadFacts(file, facts));
    EXPECT_TRUE(facts.Regular);
    EXPECT_EQ(facts.Length, 5u);
    EXPECT_GT(facts.Modified, 0);
    EXPECT_GT(facts.FileNumber, 0);
    Platform::NativeFileFacts link;
    ASSERT_TRUE(logs.ReadFacts(folder.filePath(QStringLiteral("b.crash")), link));
    EXPECT_TRUE(link.SymbolicLink);
    EXPECT_FALSE(link.Regular);
    EXPECT_FALSE(logs.ReadFacts(folder.filePath(QStringLiteral("missing")), facts));
}

TEST(LinuxNativeCrashLogs, AnExceptionOnAWorkerIsLoggedWithItsReason)
{
    QTemporaryDir state;
    Platform::Linux::LinuxNativeCrashLogs logs(QStringLiteral("Vantrel"), state.path());
    logs.WriteCrashLog(QStringLiteral("Exception Type: RuntimeException\nMessage: gone"));
    const QByteArray log = OnlyLogIn(state.path() + QStringLiteral("/DiagnosticReports"));
    EXPECT_TRUE(log.contains("]\nException Type: RuntimeException\nMessage: gone\nTime: ")) << log.constData();
}

} // namespace

#include "diagnostics/SystemReport.h"
#include "core/DebugLog.h"
#include "platform/sim/SimHostReport.h"
#include "platform/sim/SimToolLauncher.h"
#include "support/SimServices.h"
#include "support/SystemFactsFixture.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QString kJournal = QStringLiteral("/usr/bin/journalctl");
const QString kProfiler = QStringLiteral("/usr/bin/lscpu");

class SystemReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugLogging::ClearDebugLog();
        auto& facts = TestSupport::FreshSystemFacts();
        facts.SetShortUserName(QStringLiteral("annab"));
        facts.SetHomeFolder(QStringLiteral("/home/annab"));
        mHost = &TestSupport::FreshSim<Platform::HostReport, Platform::Sim::SimHostReport>();
        mTools = &TestSupport::FreshSim<Platform::ToolLauncher, Platform::Sim::SimToolLauncher>();
        mScript.FullUserName = QStringLiteral("Anna Berg");
        mScript.UserLibraryFolder = QStringLiteral("/home/annab/.local/share");
        mScript.CommandLine = QStringLiteral("/home/annab/bin/vantrel --flag");
        mScript.ExecutablePath = mExecutable.filePath(QStringLiteral("vantrel"));
        QFile executable(mScript.ExecutablePath);
        executable.open(QIODevice::WriteOnly);
        executable.write(QByteArray(1234567, 'x'));
        executable.close();
        mScript.Interfaces = {{QStringLiteral("127.0.0.1"), QString(), QStringLiteral("255.0.0.0")},
                              {QStringLiteral("10.0.0.2"), QStringLiteral("02:00:00:00:00:01"),
                               QStringLiteral("255.255.255.0")}};
        Apply();
        BugReporter::ReportAppFacts app;
        app.MajorVersion = 2;
        app.MinorVersion = 4;
        app.BugVersion = 1;
        app.NonReleaseVersion = 7;
        app.VersionText = QStringLiteral("2.4.1");
        app.BuildDate = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
        BugReporter::SetReportAppFacts(app);
    }

    void Apply() { mHost->SetScript(mScript); }

    void ScriptTool(const QString& path, const QByteArray& output, int status = 0)
    {
        Platform::Sim::ScriptedTool tool;
        tool.Outcome.Status = status;
        tool.Outcome.StandardOutput = output;
        mTools->Script(path, tool);
    }

    static QStringList Lines(const QString& report) { return report.split(QLatin1Char('\n')); }

    QTemporaryDir mExecutable;
    Platform::Sim::SimHostReport* mHost = nullptr;
    Platform::Sim::SimToolLauncher* mTools = nullptr;
    Platform::Sim::SimHostReport::Script mScript;
};

TEST_F(SystemReportTest, QuickReportHasTheSevenSectionsInOrderAndRunsNoTool)
{
    const QString report = BugReporter::GetSystemProfile(false).Value;
    const QStringList lines = Lines(report);
    const QStringList headers{"==> Basic Information <==",    "==> Version Information <==",
                              "==> Host Information <==",     "==> Executable Information <==",
                              "==> Hardware Information <==", "==> Memory Information <==",
                              "==> Network Information <=="};
    qsizetype previous = -1;
    for (const QString& header : headers) {
        const qsizetype at = lines.indexOf(header);
        ASSERT_GT(at, previous) << header.toStdString();
        if (previous >= 0) {
            EXPECT_TRUE(lines.at(at - 1).isEmpty());
            EXPECT_FALSE(lines.at(at - 2).isEmpty()) << "one empty line only, before " << header.toStdString();
        }
        previous = at;
    }
    EXPECT_EQ(lines.first(), headers.first());
    EXPECT_EQ(lines.last(), QStringLiteral("1> SubnetMask: 255.255.255.0")) << "no line ending after the last line";
    EXPECT_FALSE(report.contains(QStringLiteral("Detailed Information")));
    EXPECT_TRUE(mTools->Launches().isEmpty());

    EXPECT_TRUE(lines.contains(QStringLiteral("Version: 2.4.1.7")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Qt Widgets Build: Yes")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sandboxed: No")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Available Disk Space: 2 GB")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Executable Size: 1,234,567 bytes")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Short Username: annab")));
    EXPECT_TRUE(lines.contains(QStringLiteral("User Name: Anna Berg")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Network Interface count: 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("0> IPAddress: 127.0.0.1")));
}

TEST_F(SystemReportTest, InterfaceThatCannotBeFetchedEndsTheListButNotTheReport)
{
    mScript.Interfaces = {{"10.0.0.1", "a", "m"},
                          {"10.0.0.2", "b", "m"},
                          {"10.0.0.3", "c", "m"},
                          {"10.0.0.4", "d", "m"}};
    mScript.InterfacesReachable = 2;
    mScript.ExecutablePath.clear();
    Apply();
    const QStringList lines = Lines(BugReporter::GetSystemProfile(false).Value);
    const qsizetype count = lines.indexOf(QStringLiteral("Network Interface count: 4"));
    ASSERT_GE(count, 0);
    EXPECT_EQ(lines.size() - count - 1, 6) << "three lines for each of interfaces 0 and 1";
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("1> SubnetMask: ")));

    // No executable: its header stands alone.
    const qsizetype executable = lines.indexOf(QStringLiteral("==> Executable Information <=="));
    EXPECT_TRUE(lines.at(executable + 1).isEmpty());
    EXPECT_EQ(lines.at(executable + 2), QStringLiteral("==> Hardware Information <=="));
}

TEST_F(SystemReportTest, DetailedReportTakesTheJournalTailAndTheProfilerOutput)
{
    QByteArray journal(15000, 'a');
    journal += QByteArray(10000, 'b');
    ScriptTool(kJournal, journal);
    ScriptTool(kProfiler, "Architecture: x86_64\n");
    const QStringList lines = Lines(BugReporter::GetSystemProfile(true).Value);
    const qsizetype log = lines.indexOf(QStringLiteral("===> system.log <==="));
    ASSERT_GE(log, 0);
    EXPECT_EQ(lines.at(log + 1), QStringLiteral("...") + QString(10000, QLatin1Char('b')));
    const qsizetype profiler = lines.indexOf(QStringLiteral("===> System Profile <==="));
    ASSERT_GT(profiler, log);
    EXPECT_EQ(lines.at(profiler + 1), QStringLiteral("Architecture: x86_64"));
}

TEST_F(SystemReportTest, UnreadableJournalIsLoggedAndTheProfilerStillRuns)
{
    ScriptTool(kProfiler, QByteArray());
    const UserResult<QString> profile = BugReporter::GetSystemProfile(true);
    const QString& report = profile.Value;
    EXPECT_FALSE(report.contains(QStringLiteral("===> system.log <===")));
    EXPECT_FALSE(report.contains(QStringLiteral("===> System Profile <===")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("\n==> Detailed Information <==")));
    ASSERT_EQ(mTools->Launches().size(), 1);
    EXPECT_EQ(mTools->Launches().first().Path, kProfiler);
    EXPECT_TRUE(DebugLogging::LogLines().first().startsWith(QStringLiteral("The system log could not be read")));
    // The same sentence comes back for the window that tells it.
    ASSERT_FALSE(profile.Ok());
    EXPECT_EQ(profile.Error->Sentence, DebugLogging::LogLines().first());
}

TEST_F(SystemReportTest, AnonymousReportLeavesOutWhatNamesTheUserOrTheMachine)
{
    ScriptTool(kJournal, "Jan 01 host annab: started by Anna Berg\n");
    const QString plain = BugReporter::GetSystemProfile(true, false).Value;
    const QString anonymous = BugReporter::GetSystemProfile(true, true).Value;
    for (const QString& secret :
         {mScript.HardwareUUID, mScript.MachineID, mScript.PrimaryMACAddress, QStringLiteral("annab"),
          QStringLiteral("Anna Berg"), QStringLiteral("10.0.0.2"), QStringLiteral("255.255.255.0")}) {
        EXPECT_TRUE(plain.contains(secret)) << secret.toStdString();
        EXPECT_FALSE(anonymous.contains(secret)) << secret.toStdString();
    }
    EXPECT_TRUE(anonymous.contains(QStringLiteral("User Data Folder: ~/.local/share")));
    EXPECT_TRUE(anonymous.contains(QStringLiteral("Command Line: ~/bin/vantrel --flag")));
    EXPECT_TRUE(anonymous.contains(QStringLiteral("CPU Brand: Sim CPU @ 2.00GHz")));
    EXPECT_TRUE(anonymous.contains(QStringLiteral("Network Interface count: 2\n0> IPAddress: \n0> MACAddress: \n"
                                                  "0> SubnetMask: \n1> IPAddress: ")))
        << "the count and the lines stay, without their values";
}

} // namespace

#include "diagnostics/DiagnosticsFixture.h"
#include "platform/linux/LinuxNativeCrashLogs.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

using namespace TestSupport;

namespace {

// Every kind of crash report, each made the way the program makes it and
// written by the real log writer: a fatal signal, an exception that ends a
// worker thread, and one that escapes an event on the main thread.
class CrashReportBuild : public DiagnosticsFixture {
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        mVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        Platform::ServiceSlot<Platform::NativeCrashLogs>::Install(
            std::make_unique<Platform::Linux::LinuxNativeCrashLogs>(QStringLiteral("Vantrel"),
                                                                    Path(QStringLiteral("state"))));
    }

    void TearDown() override
    {
        FreshSim<Platform::NativeCrashLogs, Platform::Sim::SimNativeCrashLogs>();
        QCoreApplication::setApplicationVersion(mVersion);
        DiagnosticsFixture::TearDown();
    }

    // The one native log a child left, taken away for the next.
    QString TakeNativeLog()
    {
        const QDir folder(Path(QStringLiteral("state/DiagnosticReports")));
        const QStringList logs = folder.entryList(QDir::Files);
        if (logs.size() != 1) {
            ADD_FAILURE() << "logs: " << logs.join(QLatin1Char(' ')).toStdString();
            return {};
        }
        const QString text = QString::fromUtf8(ReadBytes(folder.filePath(logs.first())));
        QFile::remove(folder.filePath(logs.first()));
        return text;
    }

    QString mVersion;
};

TEST_F(CrashReportBuild, EveryKindOfReportNamesTheVersionAndTheBuild)
{
    const QString buildID = Platform::Linux::LinuxNativeCrashLogs::OwnBuildID();
    ASSERT_FALSE(buildID.isEmpty()) << "the test program carries a build id";
    QList<std::pair<const char*, QString>> reports;

    // Each native log is written by a child of its own, which forks from here.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            Platform::NativeCrashes().InstallFatalSignalHandler();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    reports.append({"fatal signal", TakeNativeLog()});
    // As the terminate handler writes it for an exception off the main thread.
    EXPECT_EXIT(
        {
            std::thread([] {
                try {
                    throw std::runtime_error("gone");
                } catch (const std::exception& error) {
                    Platform::NativeCrashes().WriteCrashLog(
                        QStringLiteral("Exception Type: RuntimeException\nMessage: ")
                        + QString::fromUtf8(error.what()));
                }
            }).join();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    reports.append({"exception on a worker", TakeNativeLog()});
    GTEST_FLAG_SET(death_test_style, style);

    // An event that throws: the application object's handler reports it.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { throw std::runtime_error("boom"); });
    ASSERT_TRUE(WaitUntil([this] { return !Opened.isEmpty(); }));
    reports.append({"exception in an event, as shown", Opened.first().CrashLog});
    ASSERT_EQ(CrashFiles().size(), 1);
    reports.append({"exception in an event, as saved",
                    QString::fromUtf8(ReadBytes(QDir(CrashFolder()).filePath(CrashFiles()[0])))});

    for (const auto& [kind, text] : reports) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("Version: 9.8.7"))) << kind << ":\n" << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Build ID: ") + buildID)) << kind << ":\n" << text.toStdString();
    }
}

} // namespace

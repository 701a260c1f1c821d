// The application opens the report windows itself: the crash reporter's
// requests reach them through the connections it makes, and the Help menu's
// command opens Contact Support directly.
#include "support/AppFixture.h"

#include "app/WindowRequests.h"
#include "bugreporter/BugReporterPane.h"
#include "bugreporter/BugReporterWindow.h"
#include "bugreporter/FloatingBugReporterWindow.h"
#include "bugreporter/InteractiveBugReporterWindow.h"
#include "diagnostics/CrashReportRequests.h"

#include <QTimer>

namespace {

class ReportWindowsTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Twice, as a second install must not open every window twice.
        WindowRequests::ConnectReportWindows();
        WindowRequests::ConnectReportWindows();
    }
};

template <class Window>
QStringList CrashLogsOf(const QList<Window*>& windows)
{
    QStringList logs;
    for (Window* window : windows) {
        logs << window->myBugReporter()->TheCrashLog;
    }
    return logs;
}

TEST_F(ReportWindowsTest, AnImportedCrashLogOpensOneLastRunWindowWithIt)
{
    emit CrashReportRequests::Instance().lastRunReportWanted(QStringLiteral("the earlier crash"));
    EXPECT_EQ(CrashLogsOf(Open<FloatingBugReporterWindow>()), QStringList{QStringLiteral("the earlier crash")});
}

TEST_F(ReportWindowsTest, ACrashNowWaitsForItsModalWindowToClose)
{
    // Each crash window is read and closed as it shows, so a second one
    // would be counted, not waited for.
    QStringList seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (BugReporterWindow* window : Open<BugReporterWindow>()) {
            seen << window->myBugReporter()->TheCrashLog;
            window->close();
        }
    });
    closer.start(10);
    emit CrashReportRequests::Instance().crashReportWanted(QStringLiteral("the crash"));
    closer.stop();
    EXPECT_EQ(seen, QStringList{QStringLiteral("the crash")});
    EXPECT_TRUE(Open<BugReporterWindow>().isEmpty());
}

TEST_F(ReportWindowsTest, ContactSupportOfTheHelpMenuOpensANewWindowEachTime)
{
    app()->HelpReportaBug_Action();
    app()->HelpReportaBug_Action();
    EXPECT_EQ(CrashLogsOf(Open<InteractiveBugReporterWindow>()), (QStringList{QString(), QString()}));
}

} // namespace

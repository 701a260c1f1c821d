// Qt's own messages reach the debug log once the application has installed
// its message handler, as stderr shows them; Qt's rules filter them first.
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

Q_LOGGING_CATEGORY(lcQuietPlugin, "test.quiet.plugin")

TEST(QtMessageLog, QtWarningsReachTheDebugLogObjectUnlessTheRulesLeaveThemOut)
{
    DebugLogTesting::Reset();
    const auto reset = qScopeGuard([] {
        QLoggingCategory::setFilterRules(QString());
        DebugLogTesting::Reset();
    });
    QSignalSpy logged(&DebugLog::Instance(), &DebugLog::lineLogged);

    qWarning("The platform plugin cannot %s.", "raise windows");
    ASSERT_EQ(logged.count(), 1);
    EXPECT_EQ(logged.first().first().toString(), QStringLiteral("The platform plugin cannot raise windows."));
    EXPECT_EQ(DebugLogging::LogLines(), QStringList{QStringLiteral("The platform plugin cannot raise windows.")});

    qCWarning(lcQuietPlugin) << "heard";
    ASSERT_EQ(logged.count(), 2);
    EXPECT_EQ(logged.last().first().toString(), QStringLiteral("test.quiet.plugin: heard"));

    QLoggingCategory::setFilterRules(QStringLiteral("test.quiet.plugin.warning=false"));
    qCWarning(lcQuietPlugin) << "not heard";
    EXPECT_EQ(logged.count(), 2);
}

} // namespace

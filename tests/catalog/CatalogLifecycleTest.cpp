/*
 * Checks how the catalog starts, follows workspace events, stops and reports failures. Initialize
 * loads the menu and registers an observer, events sent through the fixture's Workspace reach the
 * catalog by it, and Shutdown takes it away again. The effects are read back from the revision
 * count, the shared state and the deferred calls.
 */
#include "catalog/ApplicationCatalogDeferredActions.h"
#include "foundation/DeferredCalls.h"
#include "foundation/InvalidArgumentException.h"
#include "support/CatalogFixture.h"

#include <QUuid>

namespace {

using namespace ApplicationCatalog;
using Platform::WorkspaceEvent;

class CatalogLifecycle : public TestSupport::CatalogFixture {};

TEST_F(CatalogLifecycle, ObservesTheWorkspaceOnceAndStopsAtShutdown)
{
    Initialize();
    Initialize();
    EXPECT_EQ(Workspace->ObserverCount(), 1);
    const qint64 start = Revision();
    for (WorkspaceEvent event : {WorkspaceEvent::Launched, WorkspaceEvent::Terminated, WorkspaceEvent::Activated,
                                 WorkspaceEvent::Hidden, WorkspaceEvent::Unhidden, WorkspaceEvent::Woke}) {
        Workspace->Send(event);
    }
    EXPECT_EQ(Revision(), start + 6);
    // Nothing was put into mVisibilityEntries here, so even Hidden and Unhidden leave no check
    // scheduled.
    EXPECT_FALSE(DeferredCalls::IsPending(kCheckPendingVisibilityCall));

    Shutdown();
    EXPECT_EQ(Workspace->ObserverCount(), 0);
    Workspace->Send(WorkspaceEvent::Launched);
    EXPECT_EQ(Revision(), start + 6);

    Initialize();
    EXPECT_EQ(Workspace->ObserverCount(), 1);
}

TEST_F(CatalogLifecycle, AVisibilityCheckFollowsTheLatestEvent)
{
    Initialize();
    // A waiting entry is what makes an event schedule the check; its content does not matter here.
    State().mVisibilityEntries.append(std::make_shared<ApplicationEntry>());
    for (int i = 0; i < 3; ++i) {
        Workspace->Send(WorkspaceEvent::Hidden);
    }
    EXPECT_TRUE(DeferredCalls::IsPending(kCheckPendingVisibilityCall));
    EXPECT_EQ(DeferredCalls::PendingDelay(kCheckPendingVisibilityCall), 1);
    Shutdown();
    EXPECT_FALSE(DeferredCalls::IsPending(kCheckPendingVisibilityCall));
    EXPECT_TRUE(State().mVisibilityEntries.isEmpty());
}

TEST_F(CatalogLifecycle, ADesktopWithoutNotificationsLeavesNoObserver)
{
    Workspace->SetNotificationsAvailable(false);
    Initialize();
    // Having no observer must not stop the rest of the start: the menu still counts as loaded.
    EXPECT_EQ(State().mObserver, nullptr);
    EXPECT_TRUE(State().mLoaded);
}

TEST_F(CatalogLifecycle, FailuresReachLastErrorAndTheLog)
{
    Fail(QString());
    // An empty message clears the last error but still writes a log line, which is then the bare
    // prefix. Index 0 is where the latest line is found.
    EXPECT_TRUE(LastError().isEmpty());
    EXPECT_EQ(DebugLogging::LogLines().value(0), QStringLiteral("Vantrel: "));
    Fail(QStringLiteral("Something broke."));
    EXPECT_EQ(LastError(), QStringLiteral("Something broke."));
    EXPECT_EQ(DebugLogging::LogLines().value(0), QStringLiteral("Vantrel: Something broke."));
    try {
        InvalidRecord(QStringLiteral("A saved application identity is invalid or duplicated."));
        FAIL() << "no exception";
    } catch (const InvalidArgumentException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A saved application identity is invalid or duplicated."));
    }
}

// Item ids are upper-case UUIDs without braces, and new each time.
TEST(CatalogUniqueText, IsAnUpperCaseUuid)
{
    const QString first = NewUniqueText();
    const QUuid parsed = QUuid::fromString(first);
    ASSERT_FALSE(parsed.isNull()) << qPrintable(first);
    // QUuid::fromString also takes lower case and braces, so the text is rebuilt from the parsed
    // value to pin down its exact form.
    EXPECT_EQ(first, parsed.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_NE(NewUniqueText(), first);
}

} // namespace

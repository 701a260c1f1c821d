/*
 * Checks that a wait for the tray makes its call exactly once, whether the tray is there at the
 * start, comes up later or stays away. Each test begins with a fresh simulated status bar, counts
 * the calls in mCalls and follows the wait object through a guarded pointer, which turns null when
 * the object is deleted.
 */
#include "app/TrayWait.h"

#include "platform/sim/SimStatusBar.h"
#include "support/EventLoop.h"
#include "support/SimServices.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class TrayWaitTest : public ::testing::Test {
protected:
    void SetUp() override { mTray = &TestSupport::FreshSim<Platform::StatusBar, Platform::Sim::SimStatusBar>(); }

    void StartWait(int checks, int intervalMs)
    {
        // The new wait is found by comparing the application's children before and after Start. If
        // none is left, mWait stays null and counts as ended.
        const QList<TrayWait*> before = QCoreApplication::instance()->findChildren<TrayWait*>();
        TrayWait::Start([this] { ++mCalls; }, checks, intervalMs);
        for (TrayWait* wait : QCoreApplication::instance()->findChildren<TrayWait*>()) {
            if (!before.contains(wait)) {
                mWait = wait;
            }
        }
    }

    // A wait that has ended is gone, so no later check can call again.
    bool WaitEnded()
    {
        // Deferred deletes are carried out here, before the pointer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return mWait.isNull();
    }

    Platform::Sim::SimStatusBar* mTray = nullptr;
    QPointer<TrayWait> mWait;
    int mCalls = 0;
};

TEST_F(TrayWaitTest, ATrayThatIsThereGoesOnAtOnce)
{
    StartWait(TrayWait::kChecks, TrayWait::kIntervalMs);
    EXPECT_EQ(mCalls, 1);
    EXPECT_TRUE(WaitEnded());
}

TEST_F(TrayWaitTest, StartUpGoesOnWhenTheTrayComesUpWhileTheEventLoopTurns)
{
    mTray->SetAvailable(false);
    // A million checks 10 ms apart take 10,000 seconds, so the call within the 30 seconds below
    // can't come from running out of checks.
    StartWait(1000000, 10);
    EXPECT_EQ(mCalls, 0) << "the wait returns to the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(mCalls, 0);
    EXPECT_FALSE(WaitEnded());

    mTray->SetAvailable(true);
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return mCalls > 0; }, 30000));
    EXPECT_TRUE(WaitEnded());
    EXPECT_EQ(mCalls, 1);
}

TEST_F(TrayWaitTest, AMissingTrayEndsTheWaitAfterItsChecks)
{
    mTray->SetAvailable(false);
    StartWait(3, 10);
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return mCalls > 0; }, 30000));
    EXPECT_TRUE(WaitEnded());
    EXPECT_EQ(mCalls, 1);
}

} // namespace

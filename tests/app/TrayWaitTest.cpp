#include "app/TrayWait.h"

#include "platform/sim/SimStatusBar.h"
#include "support/EventLoop.h"
#include "support/SimServices.h"

#include <gtest/gtest.h>

namespace {

class TrayWaitTest : public ::testing::Test {
protected:
    void SetUp() override { mTray = &TestSupport::FreshSim<Platform::StatusBar, Platform::Sim::SimStatusBar>(); }

    Platform::Sim::SimStatusBar* mTray = nullptr;
    int mCalls = 0;
};

TEST_F(TrayWaitTest, ATrayThatIsThereGoesOnAtOnce)
{
    TrayWait::Start([this] { ++mCalls; });
    EXPECT_EQ(mCalls, 1);
}

TEST_F(TrayWaitTest, StartUpGoesOnWhenTheTrayComesUpWhileTheEventLoopTurns)
{
    mTray->SetAvailable(false);
    TrayWait::Start([this] { ++mCalls; }, 1000000, 10);
    EXPECT_EQ(mCalls, 0) << "the wait returns to the event loop";
    TestSupport::Spin(30);
    EXPECT_EQ(mCalls, 0);

    mTray->SetAvailable(true);
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return mCalls > 0; }, 30000));
    TestSupport::Spin(30);
    EXPECT_EQ(mCalls, 1);
}

TEST_F(TrayWaitTest, AMissingTrayEndsTheWaitAfterItsChecks)
{
    mTray->SetAvailable(false);
    TrayWait::Start([this] { ++mCalls; }, 3, 10);
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return mCalls > 0; }, 30000));
    TestSupport::Spin(30);
    EXPECT_EQ(mCalls, 1);
}

} // namespace

/*
 * Checks which web checks one firing of WebCheckTimer starts, given the end of startup and two
 * preferences. Each row runs as its own test with real checkers, and their start is read from
 * outside: the update checker is busy, and the notice check has a valid time. Action is called
 * directly, so no test waits for the interval.
 */
#include "support/AppFixture.h"

#include "core/CorePreferences.h"
#include "update/LegacyUpdateEngine.h"
#include "update/WebCheckTimer.h"
#include "update/WebNotices.h"

namespace {

// What one firing of the 12-hour timer starts.
struct FiringCase {
    const char* Name;
    bool StartupDone;
    bool CheckUpdates;
    // Works the other way round from CheckUpdates: true here keeps the notice check from starting.
    bool NoticesOff;
    bool UpdateCheck;
    bool NoticeCheck;
};

class TimerFiringTest : public TestSupport::AppFixture, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(TimerFiringTest, StartsTheChecksItsSettingsAllow)
{
    const FiringCase& c = GetParam();
    CorePreferences::Load();
    mStatus->SetNetworkConnected(true);
    ProgramServices::SetxUpdateChecker(new LegacyUpdateEngine());
    ProductWeb::SetxWebNoticeChecker(new WebNotices());
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, c.CheckUpdates);
    CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckDisabled, c.NoticesOff);
    Startup::SetApplicationStartupHandled(c.StartupDone);

    WebCheckTimer timer;
    timer.Action();
    // Read before the event loop runs again, while a check just started is still under way.
    EXPECT_EQ(ProgramServices::xUpdateChecker()->LikelyBusy(), c.UpdateCheck);
    EXPECT_EQ(ProductWeb::LastWebNoticeCheck().isValid(), c.NoticeCheck);
    EXPECT_TRUE(mShown.isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, TimerFiringTest, ::testing::Values(
    FiringCase{"before_startup_ends", false, true, false, false, false},
    FiringCase{"both", true, true, false, true, true},
    FiringCase{"updates_only", true, true, true, true, false},
    FiringCase{"notices_only", true, false, false, false, true},
    FiringCase{"neither", true, false, true, false, false}),
    [](const ::testing::TestParamInfo<FiringCase>& info) { return std::string(info.param.Name); });
// clang-format on

} // namespace

/*
 * Checks that asking for the debug setting before preferences are loaded answers from the flag
 * cached in Startup.
 */
#include "core/DebugMenuSetting.h"
#include "core/CorePreferences.h"
#include "core/Startup.h"
#include "core/StartupTesting.h"
#include "support/PreferenceFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugMenuSetting, BeforeLoadAnEmptyDefaultsDictionaryIsLeftAndTheCachedFlagAnswers)
{
    TestSupport::SimPreferences preferences;
    StartupTesting::Reset();
    ASSERT_FALSE(CorePreferences::dPreferenceDefaults());
    Startup::SetCachedDebugMode(true);
    // The question itself creates the defaults dictionary, which was null just before and is left
    // empty.
    EXPECT_TRUE(DebugMenuSetting::DebuggingEnabled());
    ASSERT_TRUE(CorePreferences::dPreferenceDefaults());
    EXPECT_TRUE(CorePreferences::dPreferenceDefaults()->isEmpty());
    Startup::SetCachedDebugMode(false);
    EXPECT_FALSE(DebugMenuSetting::DebuggingEnabled());
    StartupTesting::Reset();
}

} // namespace

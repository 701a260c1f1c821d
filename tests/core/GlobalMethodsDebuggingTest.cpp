/*
 * Checks that GlobalMethods, asked about debugging before preferences are loaded, answers with
 * Startup's cached flag.
 */
#include "core/GlobalMethodsDebugging.h"
#include "core/CorePreferencesTesting.h"
#include "core/Startup.h"
#include "core/StartupTesting.h"
#include "support/PreferenceFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalMethodsDebugging, BeforeLoadAnEmptyDefaultsDictionaryIsLeftAndTheCachedFlagAnswers)
{
    TestSupport::SimPreferences preferences;
    StartupTesting::Reset();
    ASSERT_FALSE(CorePreferencesTesting::Defaults());
    Startup::SetCachedDebugMode(true);
    // This call has a side effect: the defaults, null until now, exist afterwards but hold
    // nothing.
    EXPECT_TRUE(GlobalMethods::DebuggingEnabled());
    ASSERT_TRUE(CorePreferencesTesting::Defaults());
    EXPECT_TRUE(CorePreferencesTesting::Defaults()->isEmpty());
    Startup::SetCachedDebugMode(false);
    EXPECT_FALSE(GlobalMethods::DebuggingEnabled());
    StartupTesting::Reset();
}

} // namespace

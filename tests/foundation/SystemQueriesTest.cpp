/*
 * Checks the SystemQueries functions, mostly against simulated system facts, and the colour texts
 * of TextConversions. Version comparison, truth values, the exception and the colours need no
 * facts, so they are plain tests; the others use the SystemQueriesTest fixture. There a test sets
 * a fact through facts, calls the query and compares the answer. The fixed-width font lookup
 * remembers part of its work between calls, so the fixture resets the queries around each test,
 * and a test that needs a new lookup midway resets them itself.
 */
#include "foundation/CommonOperations.h"
#include "foundation/SystemQueriesTesting.h"
#include "foundation/TextConversions.h"
#include "support/PreferenceFixtures.h"
#include "support/SystemFactsFixture.h"

#include <QColor>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test. The initializer of facts therefore runs
// first, then SetUp, the test body and TearDown, and no test starts from facts that another one
// changed.
class SystemQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { SystemQueriesTesting::ResetQueries(); }
    void TearDown() override
    {
        // The remembered answers and the simulated facts live outside the fixture object, so both
        // are put back here for whatever runs next.
        SystemQueriesTesting::ResetQueries();
        TestSupport::FreshSystemFacts();
    }
    Platform::Sim::SimSystemFacts& facts = TestSupport::FreshSystemFacts();
};

TEST(GlobalMethodsCompareVersions, Table)
{
    // expected must be exactly -1, 0 or 1: the loop compares by equality and negates it for the
    // swapped order.
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    const Case cases[] = {
        {"1.2", "1.2.0", 0}, // a missing field counts as 0
        {"1.10", "1.9", 1},  // fields compare as numbers, not texts
        {"2", "10", -1},
        {"1.2.3.9", "1.2.3.1", 0}, // the fourth field is ignored
        {"1.2b3", "1.2.5", -1},    // "2b3" counts as 2, the missing third as 0
        {"", "0.0.0", 0},
        {"2.0.1", "2.0.0", 1},
        {"1.0.0", "1.0.1", -1},
        {"abc", "0", 0},      // no leading number counts as 0
        {"3..1", "3.0.1", 0}, // an empty field counts as 0
        {"-1", "0", -1},
        {"10.15", "10.15.0", 0},
        {"99999999999999999999", "1", 1}, // beyond 64 bits still compares as large
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemQueries::CompareVersions(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.expected)
            << c.first << " vs " << c.second;
        // The comparison is antisymmetric.
        EXPECT_EQ(SystemQueries::CompareVersions(QString::fromUtf8(c.second), QString::fromUtf8(c.first)), -c.expected)
            << c.second << " vs " << c.first;
    }
}

TEST(GlobalMethodsCBool, Table)
{
    struct Case {
        QVariant value;
        bool expected;
    };
    // Texts are false when they are empty, one of the negative words in any case, or a number
    // equal to zero as a whole. Any other text is true, so "nope" isn't caught by its leading
    // "no".
    const Case cases[] = {
        {QVariant(), false},
        {QString(), false},
        {QStringLiteral("FALSE"), false},
        {QStringLiteral("No"), false},
        {QStringLiteral("off"), false},
        {QStringLiteral("0"), false},
        {QStringLiteral("0.0"), false},
        {QStringLiteral(" 0 "), false},
        {QStringLiteral("-0"), false},
        {0, false},
        {0.0, false},
        {qint64(0), false},
        {false, false},
        {QStringLiteral("yes"), true},
        {QStringLiteral("true"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("-1"), true},
        {QStringLiteral("abc"), true},
        {QStringLiteral("0abc"), true}, // not a number as a whole, so not zero
        {QStringLiteral("nope"), true},
        {1, true},
        {-1, true},
        {0.5, true},
        {true, true},
    };
    for (const Case& c : cases) {
        // The type name tells rows with the same text apart, such as the text "0" and the integer
        // 0.
        EXPECT_EQ(SystemQueries::CBool(c.value), c.expected)
            << c.value.toString().toStdString() << " (" << c.value.typeName() << ")";
    }
}

TEST(GlobalMethodsRaiseNewException, CarriesMessageAndLibraryNumber)
{
    try {
        SystemQueries::RaiseNewException(QStringLiteral("Something broke"));
        // Without this a call that simply returned would pass, because the checks stand in the
        // handler.
        FAIL() << "no exception";
    } catch (const RuntimeException& error) {
        EXPECT_EQ(error.Message(), "Something broke");
        EXPECT_EQ(error.ErrorNumber(), 13371337);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(error.what(), "Something broke");
    }
}

TEST_F(SystemQueriesTest, SystemVersionAndTheAtLeastTest)
{
    facts.SetSystemVersion(14, 5, 0);
    facts.SetSystemName(QStringLiteral("Fedora Linux"));
    EXPECT_EQ(SystemQueries::GetSystemVersion(true), "14.5.0");
    EXPECT_EQ(SystemQueries::GetSystemVersion(false), "Fedora Linux 14.5.0");

    // An empty requirement asks for nothing and is met by whatever version is installed.
    EXPECT_TRUE(SystemQueries::IsAtLeastOSVersion(QString()));
    EXPECT_TRUE(SystemQueries::IsAtLeastOSVersion(QStringLiteral("14.5")));
    EXPECT_TRUE(SystemQueries::IsAtLeastOSVersion(QStringLiteral("14.4.9")));
    // Against 14.5.0 the first two fields tie and the third decides: 0 is less than 1, so the
    // requirement isn't met.
    EXPECT_FALSE(SystemQueries::IsAtLeastOSVersion(QStringLiteral("14.5.1")));
    EXPECT_FALSE(SystemQueries::IsAtLeastOSVersion(QStringLiteral("15")));
}

TEST_F(SystemQueriesTest, BundleNameFallsBackWhenNoneIsInstalled)
{
    facts.SetBundleName(QStringLiteral("Vantrel Beta"));
    EXPECT_EQ(SystemQueries::GetBundleName(), "Vantrel Beta");
    // A null name stands for a system that reports none, and the fixed name takes its place.
    facts.SetBundleName(QString());
    EXPECT_EQ(SystemQueries::GetBundleName(), "Vantrel");
}

TEST_F(SystemQueriesTest, MenuBarHeightDropsTheFraction)
{
    facts.SetMenuBarHeight(24.0);
    EXPECT_EQ(SystemQueries::GetMenuBarHeight(), 24);
    // Rounding would give 25 here; the fraction has to be cut off.
    facts.SetMenuBarHeight(24.9);
    EXPECT_EQ(SystemQueries::GetMenuBarHeight(), 24);
    facts.SetMenuBarHeight(0.0);
    EXPECT_EQ(SystemQueries::GetMenuBarHeight(), 0);
}

TEST_F(SystemQueriesTest, FixedWidthFontPrefersTheListThenAnyMonoThenSystem)
{
    facts.SetInstalledFonts({QStringLiteral("Courier"), QStringLiteral("monaco"), QStringLiteral("Arial")});
    EXPECT_EQ(SystemQueries::GetFixedWidthSystemFont(), "Monaco"); // the list's spelling

    // The preferred font was settled by the call above, so without a reset the new font list would
    // not be searched for one.
    SystemQueriesTesting::ResetQueries();
    facts.SetInstalledFonts({QStringLiteral(""), QStringLiteral("Arial"), QStringLiteral("Noto Sans MONO")});
    EXPECT_EQ(SystemQueries::GetFixedWidthSystemFont(), "Noto Sans MONO"); // the font list's spelling

    SystemQueriesTesting::ResetQueries();
    facts.SetInstalledFonts({QStringLiteral("Arial")});
    EXPECT_EQ(SystemQueries::GetFixedWidthSystemFont(), "System");

    // A font installed after the first call is not a preferred one for the
    // rest of the run, but the "mono" scan still finds it.
    facts.SetInstalledFonts({QStringLiteral("Arial"), QStringLiteral("Menlo")});
    // Menlo has no "mono" in its name, so the scan passes over it, and the list isn't consulted
    // again without a reset.
    EXPECT_EQ(SystemQueries::GetFixedWidthSystemFont(), "System");
    facts.SetInstalledFonts({QStringLiteral("Arial"), QStringLiteral("Menlo"), QStringLiteral("Fira Mono")});
    EXPECT_EQ(SystemQueries::GetFixedWidthSystemFont(), "Fira Mono");
}

TEST_F(SystemQueriesTest, SandboxStateComesFromTheSystem)
{
    EXPECT_FALSE(SystemQueries::IsSandboxed());
    facts.SetSandboxed(true);
    // No reset stands between the two calls, so the answer must follow the current fact and not
    // the first reply.
    EXPECT_TRUE(SystemQueries::IsSandboxed());
}

TEST_F(SystemQueriesTest, UUIDsAreUniqueFileNameSafeHex)
{
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString uuid = SystemQueries::GenerateUUID();
        // The size is checked apart from the pattern, because "$" also matches before a final line
        // break.
        EXPECT_EQ(uuid.size(), 32);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    // A set keeps equal texts once, so a single repeat would leave fewer than 100.
    EXPECT_EQ(seen.size(), 100);
}

TEST(TextConversions, ColorTextRoundTripAndRejects)
{
    using TextConversions::ColorFromText;
    using TextConversions::ColorToText;
    EXPECT_EQ(ColorFromText(QStringLiteral("&hFF0000")), QColor(255, 0, 0));
    // With eight digits the first two give transparency, not opacity: 0x80 is 128, and 255 - 128
    // leaves an alpha of 127.
    EXPECT_EQ(ColorFromText(QStringLiteral("&H8000FF00")), QColor(0, 255, 0, 127));
    EXPECT_EQ(ColorFromText(QStringLiteral("&c0000FF")), QColor(0, 0, 255));
    // After "&c" the transparency comes last instead: FF is 255, so the alpha is 0.
    EXPECT_EQ(ColorFromText(QStringLiteral("&c0000FFFF")), QColor(0, 0, 255, 0));
    EXPECT_FALSE(ColorFromText(QStringLiteral("#FF0000")));
    EXPECT_FALSE(ColorFromText(QStringLiteral("&hXYZ")));
    EXPECT_FALSE(ColorFromText(QStringLiteral("red")));
    // An alpha of 40 has to travel as a transparency of 215 and come back as 40, so an inversion
    // done on one side only would show.
    const QColor translucent(10, 20, 30, 40);
    EXPECT_EQ(ColorFromText(ColorToText(translucent)), translucent);
}

} // namespace

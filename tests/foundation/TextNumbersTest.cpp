/*
 * Checks how numbers become text and where the locale may have a say. Double2Str must give the
 * same separators under every locale tried, so its table runs once per locale with QLocale's
 * default switched. NormalizeNumberSeparators_ is tested on its own with German, French and C
 * separators, while Int2Str is expected to follow the default locale when it groups. That default
 * is shared by the whole process, so whoever changes it here sets it again afterwards.
 */
#include "foundation/TextValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using TextValues::Double2Str;
using TextValues::Int2Str;
using TextValues::NormalizeNumberSeparators_;

struct Double2StrCase {
    double value;
    bool grouping;
    qint64 decimals;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Double2StrCase.
void PrintTo(const Double2StrCase& c, std::ostream* os)
{
    *os << c.value << (c.grouping ? " grouped" : "") << " decimals " << c.decimals;
}

// The same texts under every locale: the separators are fixed.
class Double2StrCases : public ::testing::TestWithParam<std::tuple<Double2StrCase, const char*>> {
protected:
    // The second half of the parameter names the locale; Combine pairs each of the 18 rows with
    // each of the 4 locales, which makes 72 runs.
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(std::get<1>(GetParam())))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(Double2StrCases, WritesFixedSeparators)
{
    const Double2StrCase& c = std::get<0>(GetParam());
    // Rounding comes before grouping: 999.999 with one decimal becomes 1000.0 and then "1,000.0".
    // A value that rounds to zero also loses its minus sign, as -0.004 shows.
    EXPECT_EQ(Double2Str(c.value, c.grouping, c.decimals), QString::fromLatin1(c.expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Double2StrCases,
    ::testing::Combine(::testing::Values(Double2StrCase{1234567, false, -1, "1234567"},
                                         Double2StrCase{1234567, true, -1, "1,234,567"},
                                         Double2StrCase{3.14159, false, -1, "3.14"},
                                         Double2StrCase{2.5, false, -1, "2.5"},
                                         Double2StrCase{3.999, false, -1, "4"},
                                         Double2StrCase{0.004, false, -1, "0"},
                                         Double2StrCase{-0.004, false, -1, "0"},
                                         Double2StrCase{1234.5, true, -1, "1,234.5"},
                                         Double2StrCase{-1234.5, true, -1, "-1,234.5"},
                                         Double2StrCase{2.5, false, 2, "2.50"},
                                         Double2StrCase{2.4, false, 0, "2"},
                                         Double2StrCase{2.6, false, -5, "3"},
                                         Double2StrCase{0, false, -1, "0"},
                                         Double2StrCase{-12, false, -1, "-12"},
                                         Double2StrCase{-0.5, false, -1, "-0.5"},
                                         Double2StrCase{1e20, false, -1, "100000000000000000000"},
                                         Double2StrCase{999.999, true, 1, "1,000.0"},
                                         Double2StrCase{0.1, false, 3, "0.100"}),
                       ::testing::Values("C", "de_DE", "fr_FR", "de_CH")));
// clang-format on

TEST(Double2Str, ValuesThatAreNotNumbers)
{
    EXPECT_EQ(Double2Str(std::numeric_limits<double>::quiet_NaN(), false, -1), "NaN");
    EXPECT_EQ(Double2Str(std::numeric_limits<double>::infinity(), false, -1), "Infinity");
    // Grouping and a count of decimals change nothing for an infinity.
    EXPECT_EQ(Double2Str(-std::numeric_limits<double>::infinity(), true, 2), "-Infinity");
}

TEST(NormalizeNumberSeparators, SwapsTheLocaleSeparatorsThroughMarkers)
{
    // Swapping in place would go wrong: turning "." into "," gives "1,234,5", and turning "," into
    // "." then gives "1.234.5". Markers keep the two apart.
    EXPECT_EQ(NormalizeNumberSeparators_(QStringLiteral("1.234,5"), QLocale(QStringLiteral("de_DE"))), "1,234.5");
    const QLocale french(QStringLiteral("fr_FR"));
    // The French group separator is a kind of space that depends on Qt's locale data, so it is
    // asked for and not typed.
    EXPECT_EQ(NormalizeNumberSeparators_(QStringLiteral("1") + french.groupSeparator() + QStringLiteral("234,5"),
                                         french),
              "1,234.5");
    EXPECT_EQ(NormalizeNumberSeparators_(QStringLiteral("1,234.5"), QLocale::c()), "1,234.5");

    // Without a locale named, the user's own is the one swapped.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QString swapped = NormalizeNumberSeparators_(QStringLiteral("1.234,5"));
    // The old default returns before the check, once the result is held in swapped.
    QLocale::setDefault(before);
    EXPECT_EQ(swapped, "1,234.5");
}

// Int2Str keeps the locale's grouping, as the platform's formatter gives it.
TEST(Int2Str, DigitsAndLocaleGrouping)
{
    EXPECT_EQ(Int2Str(qint32(7), false), "7");
    EXPECT_EQ(Int2Str(qint64(-12), false), "-12");
    EXPECT_EQ(Int2Str(qint64(0), true), "0");
    EXPECT_EQ(Int2Str(qint64(-1234567), true), "-1,234,567");
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Double2Str would write commas here; Int2Str takes the German point.
    EXPECT_EQ(Int2Str(qint64(1234567), true), "1.234.567");
    EXPECT_EQ(Int2Str(qint64(1234567), false), "1234567");
    QLocale::setDefault(QLocale::c());
}

// Through a double, 2^53 + 1 would come back as 2^53.
TEST(Int2Str, SixtyFourBitValuesKeepEveryDigit)
{
    EXPECT_EQ(Int2Str(qint64(9007199254740993), false), "9007199254740993");
    // The smallest value has no positive counterpart in 64 bits, so digits made by negating it
    // first would overflow.
    EXPECT_EQ(Int2Str(std::numeric_limits<qint64>::min(), false), "-9223372036854775808");
    EXPECT_EQ(Int2Str(std::numeric_limits<qint64>::max(), true), "9,223,372,036,854,775,807");
}

} // namespace

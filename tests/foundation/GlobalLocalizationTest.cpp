/*
 * Checks how Localize puts values in place of ^0, ^1 and so on, first through a table of text,
 * values and expected result, then through calls that pass the values as separate arguments.
 */
#include "foundation/GlobalLocalization.h"

#include <gtest/gtest.h>

namespace {

using GlobalLocalization::Localize;

struct LocalizeCase {
    // Names the row in failure output, through PrintTo.
    const char* what;
    QString text;
    QStringList values;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocalizeCase.
void PrintTo(const LocalizeCase& c, std::ostream* os)
{
    *os << c.what;
}

class LocalizeCases : public ::testing::TestWithParam<LocalizeCase> {};

TEST_P(LocalizeCases, FillsPlaceholdersInIndexOrder)
{
    const LocalizeCase& c = GetParam();
    EXPECT_EQ(Localize(c.text, c.values), c.expected);
}

// The rows pin down one pass per value, in index order, over the text as it stands by then. With
// values ^1 and z, ^0 first becomes ^1 and the next pass makes it z. ^10 is read as ^1 followed by
// 0, giving b0.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizeCases,
    ::testing::Values(LocalizeCase{"one value", "Version ^0", {"2.1"}, "Version 2.1"},
                      LocalizeCase{"no values", "^0 has crashed!", {}, "^0 has crashed!"},
                      LocalizeCase{"order follows the index", "^1 ^0", {"a", "b"}, "b a"},
                      LocalizeCase{"a value is not filled again by its own index",
                                   "Crash log for ^0",
                                   {"x^0y"},
                                   "Crash log for x^0y"},
                      LocalizeCase{"every occurrence", "^0^0", {"x"}, "xx"},
                      LocalizeCase{"^1 matches the start of ^10", "^10", {"a", "b"}, "b0"},
                      LocalizeCase{"a value holding a later index is filled again", "^0", {"^1", "z"}, "z"},
                      LocalizeCase{"a placeholder without a value stays", "^0 ^3", {"a", "b", "c"}, "a ^3"},
                      LocalizeCase{"empty text", "", {"a"}, ""},
                      LocalizeCase{"values are plain text", "Error: ^0", {"$1 \\1 &"}, "Error: $1 \\1 &"}));

TEST(Localize, TakesValuesAsArguments)
{
    EXPECT_EQ(Localize(QStringLiteral("^0 has crashed!")), "^0 has crashed!");
    EXPECT_EQ(Localize(QStringLiteral("An update to version ^0 is available."), QStringLiteral("2.0")),
              "An update to version 2.0 is available.");
    // A plain string literal and a QString can be mixed in one call.
    EXPECT_EQ(Localize(QStringLiteral("^0/^1"), "a", QStringLiteral("b")), "a/b");
}

} // namespace

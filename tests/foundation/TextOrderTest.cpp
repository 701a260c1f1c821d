/*
 * Holds TextOrder::CompareCaseInsensitive to the order of QString::compare with
 * Qt::CaseInsensitive. Qt's own answer is the expected value throughout, so no result is written
 * down by hand. A table names the awkward cases, and a seeded random run then looks for
 * disagreements the table doesn't cover.
 */
#include "foundation/TextOrder.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

namespace {

// A comparison promises just the sign of its result, so two correct ones may return different
// numbers; both sides are reduced to -1, 0 or 1 first.
int Sign(int value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

int QtOrder(const QString& a, const QString& b)
{
    return Sign(QString::compare(a, b, Qt::CaseInsensitive));
}

TEST(TextOrder, OrdersAsQtDoesIgnoringCase)
{
    // "_" and "[" lie between "Z" and "a" in code order, so folding to upper case would place them
    // after the letters and folding to lower case before them.
    const struct {
        const char* Name;
        QString A;
        QString B;
    } cases[] = {
        {"case only", QStringLiteral("Apple"), QStringLiteral("apple")},
        {"letters", QStringLiteral("pear"), QStringLiteral("Apple")},
        {"underscore between the cases", QStringLiteral("_x"), QStringLiteral("Ax")},
        {"brackets between the cases", QStringLiteral("[x"), QStringLiteral("ax")},
        {"a prefix first", QStringLiteral("ab"), QStringLiteral("AB c")},
        {"empty", QString(), QStringLiteral("a")},
        {"both empty", QString(), QString()},
        {"accented against plain", QStringLiteral("\u00c9clair"), QStringLiteral("eclair")},
        {"accented cases", QStringLiteral("\u00c9clair"), QStringLiteral("\u00e9clair")},
        {"the Kelvin sign folds to k", QStringLiteral("\u212a1"), QStringLiteral("k2")},
        {"sharp s", QStringLiteral("stra\u00dfe"), QStringLiteral("STRASSE")},
        {"a pair with its high half alike", QStringLiteral("a\U00010400"), QStringLiteral("a\U00010428")},
        {"pairs that differ late", QStringLiteral("\U0001F600b"), QStringLiteral("\U0001F600A")},
        {"a pair against a plain letter", QStringLiteral("\U00010400"), QStringLiteral("z")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(TextOrder::CompareCaseInsensitive(c.A, c.B)), QtOrder(c.A, c.B)) << c.Name;
        // The swapped order catches a comparison that treats its two sides differently.
        EXPECT_EQ(Sign(TextOrder::CompareCaseInsensitive(c.B, c.A)), QtOrder(c.B, c.A)) << c.Name;
    }
}

TEST(TextOrder, AgreesWithQtOnRandomTexts)
{
    // Few letters, so that long common prefixes and case-only differences
    // are frequent; a few non-ASCII ones on both sides of the fast path.
    const QString alphabet = QStringLiteral("aAbB_[z\u00e9\u00c9\u212ak") + QStringLiteral("\U00010400\U00010428");
    // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
    QRandomGenerator random(7);
    const auto text = [&] {
        QString made;
        const int length = int(random.bounded(6));
        for (int i = 0; i < length; ++i) {
            int at = int(random.bounded(alphabet.size()));
            // An index on the second half of a pair steps back to the first: 12 becomes 11, and
            // both units are copied. No text gets half a pair.
            at -= alphabet.at(at).isLowSurrogate() ? 1 : 0;
            made += alphabet.mid(at, alphabet.at(at).isHighSurrogate() ? 2 : 1);
        }
        return made;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString a = text();
        const QString b = text();
        ASSERT_EQ(Sign(TextOrder::CompareCaseInsensitive(a, b)), QtOrder(a, b))
            << a.toStdString() << " / " << b.toStdString();
    }
}

} // namespace

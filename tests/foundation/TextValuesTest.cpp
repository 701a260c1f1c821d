#include "foundation/TextValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace TextValues;

TEST(IntegerLists, JoinWritesDecimalsBetweenDelimiters)
{
    EXPECT_EQ(JoinIntegerArray({}, QStringLiteral(",")), "");
    EXPECT_EQ(JoinIntegerArray({1, -2, 30}, QStringLiteral(",")), "1,-2,30");
    EXPECT_EQ(JoinIntegerArray({7}, QStringLiteral(", ")), "7");
}

TEST(IntegerLists, SplitGivesOneNumberPerField)
{
    const QString comma = QStringLiteral(",");
    EXPECT_TRUE(SplitIntegerArray(QString(), comma).isEmpty());
    EXPECT_EQ(SplitIntegerArray(QStringLiteral("7"), comma), QList<qint64>({7}));
    EXPECT_EQ(SplitIntegerArray(QStringLiteral("1,,x,3.9,-2.5"), comma), QList<qint64>({1, 0, 0, 3, -2}));
    EXPECT_EQ(SplitIntegerArray(QStringLiteral("1,2,"), comma), QList<qint64>({1, 2, 0}));
    EXPECT_EQ(SplitIntegerArray(QStringLiteral("10.4.1b3"), QStringLiteral(".")), QList<qint64>({10, 4, 1}));
    EXPECT_EQ(SplitIntegerArray(QStringLiteral(" 12abc,+5,.5,-.7,1e3"), comma), QList<qint64>({12, 5, 0, 0, 1000}));
}

TEST(IntegerLists, SplitRoundTripsJoinAndClampsHugeFields)
{
    const QList<qint64> list = {0, -1, 4000000000, 17};
    EXPECT_EQ(SplitIntegerArray(JoinIntegerArray(list, QStringLiteral(",")), QStringLiteral(",")), list);
    EXPECT_EQ(SplitIntegerArray(QStringLiteral("1e300,-1e300"), QStringLiteral(",")),
              QList<qint64>({std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}));
}

TEST(SmallTexts, EnglishAndHexPadding)
{
    EXPECT_EQ(ToEnglish(true), "Yes");
    EXPECT_EQ(ToEnglish(false), "No");
    EXPECT_EQ(HexPad(QString()), "00");
    EXPECT_EQ(HexPad(QStringLiteral("A")), "0A");
    EXPECT_EQ(HexPad(QStringLiteral("ABC")), "ABC");
}

TEST(SmallTexts, CodePointCountTakesAPairAsOneCharacter)
{
    // UTF-16 code units; D83D DE00 is one character written as a pair.
    const struct {
        std::u16string Units;
        qsizetype Count;
    } cases[] = {
        {u"", 0},
        {u"a\u20AC", 2},
        {u"\xD83D\xDE00", 1},
        {u"a\xD83D\xDE00\xD83D\xDE00", 3},
        {u"\xDE00", 1},             // a lone low surrogate still counts
        {u"\xD83D\xDE00\xDE00", 2}, // the second low one has no pair
        {u"\xD83D"
         u"b\xDE00",
         3}, // not adjacent: no pair
    };
    for (const auto& c : cases) {
        const QString text(reinterpret_cast<const QChar*>(c.Units.data()), qsizetype(c.Units.size()));
        EXPECT_EQ(CodePointCount(text), c.Count) << c.Units.size();
    }
}

TEST(SmallTexts, AnUnstorableCharacterIsFoundAtEveryPlace)
{
    // Each unit refused, at every place of texts one to nine units long,
    // among neighbours that differ from it only in bits the check must not
    // ignore, and among letters beyond U+8000 that take the closer look.
    const char16_t refused[] = {u'\0',     u'\n',     u'\r',     u'\x01',   u'\x1B',   u'\x1F',
                                u'\xD800', u'\xDBFF', u'\xDC00', u'\xDFFF', u'\xFFFE', u'\xFFFF'};
    for (const char16_t sought : refused) {
        for (const char16_t neighbour : {u'\x800A', u'A'}) {
            for (qsizetype size = 1; size <= 9; ++size) {
                for (qsizetype at = 0; at < size; ++at) {
                    QString text(size, QChar(neighbour));
                    text[at] = QChar(sought);
                    EXPECT_TRUE(HasUnstorableCharacter(text)) << int(sought) << " " << size << " " << at;
                }
            }
        }
    }
    for (const char16_t other : {u'\x800A', u'\t', u'\x20', u'\x7F', u'\x0100', u'\x2028', u'\xE000', u'\xFFFD'}) {
        for (qsizetype size = 0; size <= 9; ++size) {
            EXPECT_FALSE(HasUnstorableCharacter(QString(size, QChar(other)))) << int(other) << " " << size;
        }
    }
    // A pair is one character beyond U+FFFF, wherever it falls among the
    // words the check reads; a high half last, or two high halves, are not.
    for (qsizetype at = 0; at < 8; ++at) {
        QString text(9, QLatin1Char('a'));
        text[at] = QChar(0xD83D);
        text[at + 1] = QChar(0xDE00);
        EXPECT_FALSE(HasUnstorableCharacter(text)) << at;
        text[at + 1] = QChar(0xD83D);
        EXPECT_TRUE(HasUnstorableCharacter(text)) << at;
    }
    EXPECT_TRUE(HasUnstorableCharacter(QStringLiteral("abc") + QChar(0xD83D)));
}

} // namespace

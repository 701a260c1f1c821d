/*
 * Checks how a QVariant of varying type becomes text or an array. StringValue gives one text for a
 * value, including nested dictionaries and arrays; ArrayValue turns list types into a
 * QVariantList, and ArrayValueAsString gives a text per element. PlistArrayFromText reads an XML
 * property list and answers with an optional, so that an empty array differs from a text that
 * holds no array.
 */
#include "foundation/DateTexts.h"
#include "foundation/TextValues.h"

#include <QColor>
#include <QFileInfo>
#include <QPoint>
#include <gtest/gtest.h>

namespace {

using namespace TextValues;

TEST(StringValue, ScalarKinds)
{
    EXPECT_EQ(StringValue(QVariant(), true), "");
    EXPECT_EQ(StringValue(QVariant::fromValue(nullptr), true), "");
    EXPECT_EQ(StringValue(true, true), "Yes");
    // Numbers follow the short form: trailing zeros go, and a whole number has no decimal point.
    EXPECT_EQ(StringValue(2.50, true), "2.5");
    EXPECT_EQ(StringValue(3.0, true), "3");
    EXPECT_EQ(StringValue(qint64(-12), true), "-12");
    EXPECT_EQ(StringValue(qint32(7), true), "7");
    // The largest unsigned value would come out as "-1" if it passed through a signed 64-bit
    // integer.
    EXPECT_EQ(StringValue(quint64(18446744073709551615ULL), true), "18446744073709551615");
    EXPECT_EQ(StringValue(2.5f, true), "2.5");
    EXPECT_EQ(StringValue(QStringLiteral("text"), false), "text");
    EXPECT_EQ(StringValue(QByteArray("\x01\x2F", 2), true), "<01 2F>");
    // Empty bytes still get their brackets, unlike an empty value, which gives an empty text.
    EXPECT_EQ(StringValue(QByteArray(), true), "<>");
}

TEST(StringValue, DatesFilesAndKindsWithoutText)
{
    const QDateTime date(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The expected text comes from NiceDate itself, so a change of the date format needs no change
    // here.
    EXPECT_EQ(StringValue(date, true), DateTexts::NiceDate(date, false, true));
    EXPECT_EQ(StringValue(QDateTime(), true), "");
    EXPECT_EQ(StringValue(QVariant::fromValue(QFileInfo(QStringLiteral("/tmp/a b.txt"))), true), "/tmp/a b.txt");
    EXPECT_EQ(StringValue(QVariant::fromValue(QFileInfo()), true), "");
    // Kinds without a text form give an empty text and raise no error.
    EXPECT_EQ(StringValue(QColor(Qt::red), true), "");
    EXPECT_EQ(StringValue(QPoint(1, 2), true), "");
}

TEST(StringValue, DictionariesAndArrays)
{
    // QVariantMap keeps its keys sorted, so the order of the entries is fixed.
    EXPECT_EQ(StringValue(QVariantMap{{"a", 1}, {"b", true}}, true), R"({"a" => "1","b" => "Yes"})");
    EXPECT_EQ(StringValue(QVariantMap(), true), "{}");
    EXPECT_EQ(StringValue(QStringList{"x", "y"}, true), "x\ny");
    EXPECT_EQ(StringValue(QVariantList(), true), "");
    // Array elements are joined by line breaks and quotes are not escaped, so both stand as they
    // are inside the quoted value.
    EXPECT_EQ(StringValue(QVariantMap{{"k", QVariantList{1, "q\"uote"}}}, true), "{\"k\" => \"1\nq\"uote\"}");
    // The inner array is written without brackets and reads like two outer elements; 0.126 is
    // rounded to two places.
    EXPECT_EQ(StringValue(QVariantList{QVariantList{1, 2}, QVariantMap{{"z", 0.126}}}, true),
              "1\n2\n{\"z\" => \"0.13\"}");
}

TEST(ArrayValue, NonArraysGiveNothing)
{
    EXPECT_TRUE(ArrayValue(QVariant()).isEmpty());
    EXPECT_TRUE(ArrayValue(42).isEmpty());
    // Texts and bytes are sequences too, but they must not be split into an array of characters.
    EXPECT_TRUE(ArrayValue(QStringLiteral("abc")).isEmpty());
    EXPECT_TRUE(ArrayValue(QByteArray("abc")).isEmpty());
    EXPECT_TRUE(ArrayValue(QVariantMap{{"a", 1}}).isEmpty());
    EXPECT_TRUE(ArrayValueAsString(QStringLiteral("abc")).isEmpty());
}

TEST(ArrayValue, TypedListsGiveOneVariantPerElement)
{
    const QVariantList ints = ArrayValue(QVariant::fromValue(QList<int>{1, 2}));
    ASSERT_EQ(ints.size(), 2);
    // Elements of a typed int list are widened to qint64, while texts and doubles below keep their
    // own types.
    EXPECT_EQ(ints[0].metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(ints[1].toLongLong(), 2);

    const QVariantList texts = ArrayValue(QStringList{"a", "b"});
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1].metaType(), QMetaType::fromType<QString>());

    const QVariantList doubles = ArrayValue(QVariant::fromValue(QList<double>{1.5}));
    ASSERT_EQ(doubles.size(), 1);
    EXPECT_EQ(doubles[0].metaType(), QMetaType::fromType<double>());

    const QVariantMap first{{"a", 1}};
    const QVariantMap second{{"b", 2}};
    const QVariantList maps = ArrayValue(QVariant::fromValue(QList<QVariantMap>{first, second}));
    EXPECT_EQ(maps, QVariantList({first, second}));
}

TEST(ArrayValue, VariantListsKeepElementsAndNestArrays)
{
    const QVariantList result = ArrayValue(QVariantList{qint32(1), QStringList{"x", "y"}, QVariant()});
    ASSERT_EQ(result.size(), 3);
    // Inside a QVariantList an element keeps its type, so this one stays qint32 and isn't widened
    // as in a typed list.
    EXPECT_EQ(result[0].metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(result[1].metaType(), QMetaType::fromType<QVariantList>());
    EXPECT_EQ(result[1].toList(), QVariantList({"x", "y"}));
    // An invalid element keeps its place, so positions in the result match those in the source.
    EXPECT_FALSE(result[2].isValid());
}

TEST(ArrayValueAsString, WritesEveryElement)
{
    // The colour has no text but still yields an empty entry: four elements in, four texts out.
    EXPECT_EQ(ArrayValueAsString(QVariantList{true, 2.0, QColor(Qt::red), "z"}), QStringList({"Yes", "2", "", "z"}));
}

TEST(PropertyListArray, ReadsArraysOnly)
{
    // The text has to begin right after the opening parenthesis, because an XML declaration may
    // stand only at the very start.
    const QString plist = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><array>
  <string>a &amp; b</string><integer>-3</integer><real>2.5</real><true/><false/>
  <date>2024-03-05T14:07:09Z</date><data>AS8=</data>
  <dict><key>k</key><array><integer>1</integer></array></dict>
</array></plist>)");
    const std::optional<QVariantList> list = PlistArrayFromText(plist);
    ASSERT_TRUE(list.has_value());
    // One element for each kind of value, counting true and false apart; the size is asserted
    // because the checks below index up to 7.
    ASSERT_EQ(list->size(), 8);
    EXPECT_EQ((*list)[0], QVariant(QStringLiteral("a & b")));
    EXPECT_EQ((*list)[1], QVariant(qint64(-3)));
    EXPECT_EQ((*list)[2], QVariant(2.5));
    EXPECT_EQ((*list)[3], QVariant(true));
    EXPECT_EQ((*list)[4], QVariant(false));
    // The "Z" in the date means UTC, so the expected value must not be in local time.
    EXPECT_EQ((*list)[5].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ((*list)[6], QVariant(QByteArray("\x01\x2F", 2)));
    EXPECT_EQ((*list)[7].toMap().value("k").toList(), QVariantList({qint64(1)}));

    // An empty array is a valid answer and has a value; the failures below have none.
    EXPECT_EQ(PlistArrayFromText(QStringLiteral("<plist><array/></plist>")), QVariantList());
    EXPECT_FALSE(PlistArrayFromText(QStringLiteral("<plist><dict><key>a</key><true/></dict></plist>")).has_value());
    EXPECT_FALSE(PlistArrayFromText(QStringLiteral("not a property list")).has_value());
    EXPECT_FALSE(PlistArrayFromText(QString()).has_value());
    // One unreadable integer rejects the whole list; it isn't skipped or read as 0.
    EXPECT_FALSE(PlistArrayFromText(QStringLiteral("<plist><array><integer>x</integer></array></plist>")).has_value());
    EXPECT_FALSE(PlistArrayFromText(QStringLiteral("<plist><array><string>a</string>")).has_value());
}

} // namespace

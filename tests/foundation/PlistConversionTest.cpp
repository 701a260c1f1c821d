/*
 * Checks the conversion between QVariant values and property-list values in both directions, and
 * the text form of property-list values. Most tests send a value through ValueAsPlist, look at the
 * kind or contents of the result, and bring it back through ValueFromPlist, because the type that
 * returns may differ from the one put in. A value with no property-list form becomes nil on its
 * own and disappears inside a dictionary or list. Tests whose expected result depends on local
 * time set the time zone first, since a date is held as seconds from the start of 2001 in UTC.
 */
#include "foundation/PlistConversion.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "support/PreferenceFixtures.h"

#include <QColor>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Platform::PlistValue;
using PlistConversion::ValueAsPlist;
using PlistConversion::ValueFromPlist;

QVariant RoundTrip(const QVariant& value)
{
    return ValueFromPlist(ValueAsPlist(value));
}

TEST(PlistConversion, ScalarKindsKeepOrChangeAsDocumented)
{
    struct Case {
        QVariant value;
        PlistValue::Kind kind;
        QVariant back;
    };
    // The last column is what comes back, which is not always what went in: int 5 returns as
    // qint64 5, and float 1.5 as double 1.5. -9000000000 lies outside 32 bits, so a narrowing on
    // the way would show. The byte array is given its length of 3 because it starts with a zero
    // byte, which would otherwise end the literal.
    const Case cases[] = {
        {QVariant(5), PlistValue::Kind::Integer, QVariant(qint64(5))},
        {QVariant(qint64(-9000000000)), PlistValue::Kind::Integer, QVariant(qint64(-9000000000))},
        {QVariant(1.5f), PlistValue::Kind::Real, QVariant(1.5)},
        {QVariant(3.0), PlistValue::Kind::Real, QVariant(3.0)},
        {QVariant(true), PlistValue::Kind::Boolean, QVariant(true)},
        {QVariant(QString()), PlistValue::Kind::String, QVariant(QString())},
        {QVariant(QStringLiteral("3")), PlistValue::Kind::String, QVariant(QStringLiteral("3"))},
        {QVariant(QByteArray("\0\x01\xff", 3)), PlistValue::Kind::Data, QVariant(QByteArray("\0\x01\xff", 3))},
    };
    for (const Case& c : cases) {
        const PlistValue cf = ValueAsPlist(c.value);
        EXPECT_EQ(cf.GetKind(), c.kind) << c.value.typeName();
        const QVariant back = ValueFromPlist(cf);
        // QVariant compares numbers across types, so an int 5 equals a qint64 5. Only this check
        // of the type notices an integer that comes back in the wrong width.
        EXPECT_EQ(back.metaType(), c.back.metaType()) << c.value.typeName();
        EXPECT_EQ(back, c.back) << c.value.typeName();
    }
}

TEST(PlistConversion, ValuesWithoutAFormGiveNoValue)
{
    EXPECT_TRUE(ValueAsPlist(QVariant()).IsNil());
    EXPECT_TRUE(ValueAsPlist(QVariant::fromValue(QColor(Qt::red))).IsNil());
    EXPECT_TRUE(ValueAsPlist(QVariant::fromValue(QFileInfo(QStringLiteral("/tmp")))).IsNil());
    EXPECT_TRUE(ValueAsPlist(QVariant(QDateTime())).IsNil());
    // 2^64 - 1 does not fit a signed 64-bit integer; the conversion must give nil here and not
    // wrap round to -1.
    EXPECT_TRUE(ValueAsPlist(QVariant(std::numeric_limits<qulonglong>::max())).IsNil());

    // A value that already is a property-list value passes unchanged.
    const PlistValue data = PlistValue::FromData("x");
    EXPECT_EQ(ValueAsPlist(QVariant::fromValue(data)), data);
}

TEST(PlistConversion, DictionariesDropEntriesWithoutAForm)
{
    const QVariantMap map{
        {QStringLiteral("text"), QStringLiteral("a")},
        {QStringLiteral("nil"), QVariant()},
        {QStringLiteral("colour"), QVariant::fromValue(QColor(Qt::red))},
        {QStringLiteral("file"), QVariant::fromValue(QFileInfo(QStringLiteral("/tmp")))},
        {QStringLiteral("nested"), QVariantMap{{QStringLiteral("n"), 7}, {QStringLiteral("f"), 0.25}}},
    };
    const PlistValue cf = ValueAsPlist(map);
    ASSERT_EQ(cf.GetKind(), PlistValue::Kind::Dictionary);
    // Of the five entries, "nil", "colour" and "file" have no form and lose their keys as well, so
    // two keys are left.
    EXPECT_EQ(cf.Entries().keys(), QStringList({QStringLiteral("nested"), QStringLiteral("text")}));

    const QVariantMap back = ValueFromPlist(cf).toMap();
    const QVariantMap nested = back.value(QStringLiteral("nested")).toMap();
    // The nested map follows the same rules as a value on its own: the int 7 comes back as a
    // 64-bit integer and 0.25 as a double.
    EXPECT_EQ(nested.value(QStringLiteral("n")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(nested.value(QStringLiteral("f")).metaType().id(), QMetaType::Double);
    EXPECT_EQ(back.value(QStringLiteral("text")), QStringLiteral("a"));
}

TEST(PlistConversion, ArraysSkipNullElementsAndComeBackAsVariantLists)
{
    const QVariantList texts{QStringLiteral("a"), QVariant(), QStringLiteral("b")};
    // The invalid element leaves no gap, so later elements move up: "b" goes from index 2 to index
    // 1.
    EXPECT_EQ(ValueAsPlist(texts).Items().size(), 2);

    const QVariant ints = QVariant::fromValue(QList<int>{1, 2, 3});
    // A typed QList<int> has to convert as well as a QVariantList does; it returns as a plain list
    // holding separate 64-bit integers.
    const QVariantList back = RoundTrip(ints).toList();
    ASSERT_EQ(back.size(), 3);
    for (const QVariant& element : back) {
        EXPECT_EQ(element.metaType().id(), QMetaType::LongLong);
    }

    const QVariantList nested{QVariantList{1, QStringLiteral("x")}, QVariantMap{{QStringLiteral("k"), true}}};
    const PlistValue cf = ValueAsPlist(nested);
    ASSERT_EQ(cf.Items().size(), 2);
    EXPECT_EQ(cf.Items().at(0).GetKind(), PlistValue::Kind::Array);
    EXPECT_EQ(cf.Items().at(1).GetKind(), PlistValue::Kind::Dictionary);
    EXPECT_EQ(ValueFromPlist(cf), QVariant(QVariantList{QVariantList{qint64(1), QStringLiteral("x")},
                                                        QVariantMap{{QStringLiteral("k"), true}}}));
}

TEST(PlistConversion, NullIsLoggedOnceAndGivesNothing)
{
    // The log is compared as a whole below, so lines left by earlier tests have to go first. The
    // reset at the end does the same for later tests.
    DebugLogTesting::Reset();
    EXPECT_FALSE(ValueFromPlist(PlistValue::MakeNull()).isValid());
    EXPECT_EQ(DebugLogging::LogLines(),
              QStringList{QStringLiteral("A stored value of a kind with no counterpart was left out: null")});
    DebugLogTesting::Reset();
}

TEST(PlistConversion, UrlAndUuidComeBackAsFileAndText)
{
    // The space in the path shows that the file comes back with its decoded path and not with the
    // "%20" of the URL.
    const QVariant file = ValueFromPlist(PlistValue::FromUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/a b"))));
    EXPECT_EQ(file.value<QFileInfo>().filePath(), QStringLiteral("/tmp/a b"));
    const QUuid uuid = QUuid::createUuid();
    // QUuid writes its text in lower case, hence the change to upper case to match the converted
    // form.
    EXPECT_EQ(ValueFromPlist(PlistValue::FromUuid(uuid)).toString(), uuid.toString(QUuid::WithoutBraces).toUpper());
}

TEST(PlistConversion, DatesKeepTheirInstantInEverySeason)
{
    // Berlin is one hour ahead of UTC in winter and two in summer, so a conversion with one fixed
    // offset would move one of the two dates by an hour.
    TestSupport::ScopedTimeZone zone("Europe/Berlin");
    const QDateTime summer(QDate(2023, 7, 14), QTime(23, 30, 5), Qt::LocalTime);
    const QDateTime winter(QDate(2023, 1, 14), QTime(8, 0, 0), Qt::LocalTime);
    for (const QDateTime& date : {summer, winter}) {
        // With 750 ms added, 23:30:05.750 must return as 23:30:05; rounding to the nearest second
        // would give 23:30:06.
        const QDateTime back = RoundTrip(date.addMSecs(750)).toDateTime();
        EXPECT_EQ(back, date); // the fraction of a second is dropped
        EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    }

    // 2001-01-01 00:00:00 local, one hour east of UTC, is one hour before the
    // origin of date values.
    const PlistValue origin = ValueAsPlist(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(origin.AbsoluteTime(), -3600.0);
    // Fractions are cut towards the past, before the origin too: -3599.25 becomes -3600, which is
    // local midnight. Cutting towards zero would give 00:00:01.
    EXPECT_EQ(PlistConversion::DateFromPlist(PlistValue::FromDate(-3600 + 0.75)),
              QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime));
    // -0.25 goes down to -1, one second before 01:00 local time, hence 00:59:59.
    EXPECT_EQ(PlistConversion::DateFromPlist(PlistValue::FromDate(-0.25)),
              QDateTime(QDate(2001, 1, 1), QTime(0, 59, 59), Qt::LocalTime));
}

TEST(PlistConversion, ToStringByKind)
{
    // The text alone; a kind without a text form is checked below.
    const auto ToString = [](const PlistValue& value, bool, bool typeName) {
        const UserResult<QString> text = PlistConversion::ToString(value, typeName);
        EXPECT_TRUE(text.Ok());
        return text.Value;
    };
    // Reals show at most two decimals here and drop trailing zeros: 2.0 gives "2", 2.5 gives "2.5"
    // and a third gives "0.33".
    EXPECT_EQ(ToString(PlistValue::FromReal(2.0), false, false), QStringLiteral("2"));
    EXPECT_EQ(ToString(PlistValue::FromReal(2.5), false, false), QStringLiteral("2.5"));
    EXPECT_EQ(ToString(PlistValue::FromReal(1.0 / 3.0), false, false), QStringLiteral("0.33"));
    EXPECT_EQ(ToString(PlistValue::FromInteger(-42), false, false), QStringLiteral("-42"));
    EXPECT_EQ(ToString(PlistValue::FromBoolean(true), false, false), QStringLiteral("Yes"));
    // The length of 3 keeps the zero character inside the string; it is then left out of the text,
    // which leaves "ab".
    EXPECT_EQ(ToString(PlistValue::FromString(QString::fromUtf8("a\0b", 3)), false, false), QStringLiteral("ab"));
    EXPECT_EQ(ToString(PlistValue::FromData(QByteArray("\x00\x0a\xff", 3)), false, false), QStringLiteral("00 0A FF"));
    EXPECT_EQ(ToString(PlistValue::FromData(QByteArray()), false, false), QString());
    {
        TestSupport::ScopedTimeZone zone("UTC");
        EXPECT_EQ(ToString(PlistValue::FromDate(0.75), false, false), QStringLiteral("2001-01-01T00:00:00Z"));
    }
    EXPECT_TRUE(ToString(PlistValue::FromArray({PlistValue::FromInteger(1)}), false, false)
                    .contains(QStringLiteral("<integer>1</integer>")));
}

TEST(PlistConversion, AKindWithoutTextGivesItsFallbackAndASentence)
{
    const PlistValue url = PlistValue::FromUrl(QUrl(QStringLiteral("https://example.org/")));
    const UserResult<QString> bare = PlistConversion::ToString(url, false);
    // The flag changes only the fallback: the bare form is empty and the named one is the kind in
    // brackets. Value is filled in even though the result also carries an error.
    const UserResult<QString> named = PlistConversion::ToString(url, true);
    EXPECT_EQ(bare.Value, QString());
    EXPECT_EQ(named.Value, QStringLiteral("[url]"));
    ASSERT_FALSE(named.Ok());
    EXPECT_TRUE(named.Error->Sentence.startsWith(
        QStringLiteral("A stored value could not be shown as text.\n\nKind: url\nValue: ")))
        << named.Error->Sentence.toStdString();
}

} // namespace

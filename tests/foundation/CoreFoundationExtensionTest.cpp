/*
 * Checks the conversion between QVariant and PlistValue in both directions, and the display text
 * made from a PlistValue. ValueAsCFBVK goes to the property-list side, ValueAsFwBVK comes back,
 * and RoundTrip chains the two. A value with no counterpart gives nil on its own and disappears
 * from a dictionary or array. The debug log and the local time zone are shared by the whole
 * process, so tests that depend on them reset the log or hold a ScopedTimeZone.
 */
#include "foundation/CoreFoundationExtension.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "support/PreferenceFixtures.h"

#include <QColor>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using CoreFoundationExtension::ValueAsCFBVK;
using CoreFoundationExtension::ValueAsFwBVK;
using Platform::PlistValue;

// The result need not be identical to the input: an int returns as qint64, a float as double, and
// a date without its fraction of a second.
QVariant RoundTrip(const QVariant& value)
{
    return ValueAsFwBVK(ValueAsCFBVK(value));
}

TEST(CoreFoundationExtension, ScalarKindsKeepOrChangeAsDocumented)
{
    struct Case {
        QVariant value;
        PlistValue::Kind kind;
        QVariant back;
    };
    // Integers widen to 64 bits and reals to double; 1.5 is exact in both float and double, so it
    // compares equal. A null string is still a String, not nil. The byte array needs its explicit
    // length of 3, since its first byte is zero and would otherwise end it at once.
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
        const PlistValue cf = ValueAsCFBVK(c.value);
        EXPECT_EQ(cf.GetKind(), c.kind) << c.value.typeName();
        const QVariant back = ValueAsFwBVK(cf);
        // The type is checked apart from the value because QVariant compares numbers across types:
        // an int 5 equals a qint64 5, so the next check alone would miss a wrong type.
        EXPECT_EQ(back.metaType(), c.back.metaType()) << c.value.typeName();
        EXPECT_EQ(back, c.back) << c.value.typeName();
    }
}

TEST(CoreFoundationExtension, ValuesWithoutAFormGiveNoValue)
{
    EXPECT_TRUE(ValueAsCFBVK(QVariant()).IsNil());
    EXPECT_TRUE(ValueAsCFBVK(QVariant::fromValue(QColor(Qt::red))).IsNil());
    EXPECT_TRUE(ValueAsCFBVK(QVariant::fromValue(QFileInfo(QStringLiteral("/tmp")))).IsNil());
    // An invalid date has no instant to store, so it gives nil rather than some default date.
    EXPECT_TRUE(ValueAsCFBVK(QVariant(QDateTime())).IsNil());
    // The largest unsigned value, 18446744073709551615, does not fit a signed 64-bit integer. It
    // gives nil instead of wrapping to -1.
    EXPECT_TRUE(ValueAsCFBVK(QVariant(std::numeric_limits<qulonglong>::max())).IsNil());

    // A value that already is a property-list value passes unchanged.
    const PlistValue data = PlistValue::FromData("x");
    EXPECT_EQ(ValueAsCFBVK(QVariant::fromValue(data)), data);
}

// An entry without a form loses its key as well; no null is stored in its place. Of the five
// entries, only "nested" and "text" remain, and the keys come in sorted order, not in the order
// written.
TEST(CoreFoundationExtension, DictionariesDropEntriesWithoutAForm)
{
    const QVariantMap map{
        {QStringLiteral("text"), QStringLiteral("a")},
        {QStringLiteral("nil"), QVariant()},
        {QStringLiteral("colour"), QVariant::fromValue(QColor(Qt::red))},
        {QStringLiteral("file"), QVariant::fromValue(QFileInfo(QStringLiteral("/tmp")))},
        {QStringLiteral("nested"), QVariantMap{{QStringLiteral("n"), 7}, {QStringLiteral("f"), 0.25}}},
    };
    const PlistValue cf = ValueAsCFBVK(map);
    ASSERT_EQ(cf.GetKind(), PlistValue::Kind::Dictionary);
    EXPECT_EQ(cf.Entries().keys(), QStringList({QStringLiteral("nested"), QStringLiteral("text")}));

    const QVariantMap back = ValueAsFwBVK(cf).toMap();
    const QVariantMap nested = back.value(QStringLiteral("nested")).toMap();
    // The number rules also hold inside a nested dictionary: the int 7 returns as 64 bits and 0.25
    // as a double.
    EXPECT_EQ(nested.value(QStringLiteral("n")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(nested.value(QStringLiteral("f")).metaType().id(), QMetaType::Double);
    EXPECT_EQ(back.value(QStringLiteral("text")), QStringLiteral("a"));
}

TEST(CoreFoundationExtension, ArraysSkipNullElementsAndComeBackAsVariantLists)
{
    const QVariantList texts{QStringLiteral("a"), QVariant(), QStringLiteral("b")};
    // Three elements become two, so positions after a null element are not kept.
    EXPECT_EQ(ValueAsCFBVK(texts).Items().size(), 2);

    // A typed QList<int> is accepted like a QVariantList, but the element type is not remembered:
    // it returns as a list of 64-bit integers.
    const QVariant ints = QVariant::fromValue(QList<int>{1, 2, 3});
    const QVariantList back = RoundTrip(ints).toList();
    // Stops the test on a wrong size, because the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(back.size(), 3);
    for (const QVariant& element : back) {
        EXPECT_EQ(element.metaType().id(), QMetaType::LongLong);
    }

    const QVariantList nested{QVariantList{1, QStringLiteral("x")}, QVariantMap{{QStringLiteral("k"), true}}};
    const PlistValue cf = ValueAsCFBVK(nested);
    ASSERT_EQ(cf.Items().size(), 2);
    EXPECT_EQ(cf.Items().at(0).GetKind(), PlistValue::Kind::Array);
    EXPECT_EQ(cf.Items().at(1).GetKind(), PlistValue::Kind::Dictionary);
    EXPECT_EQ(ValueAsFwBVK(cf), QVariant(QVariantList{QVariantList{qint64(1), QStringLiteral("x")},
                                                      QVariantMap{{QStringLiteral("k"), true}}}));
}

TEST(CoreFoundationExtension, NullIsLoggedOnceAndGivesNothing)
{
    // The log is compared as a whole below, so lines left by earlier tests would break the
    // comparison. The reset at the end keeps this test's line from reaching later ones.
    DebugLogTesting::Reset();
    // Null yields an invalid QVariant, and converting it must write exactly one line to the log.
    EXPECT_FALSE(ValueAsFwBVK(PlistValue::MakeNull()).isValid());
    EXPECT_EQ(GlobalMethods::DebugLog(),
              QStringList{QStringLiteral("A stored value of a kind with no counterpart was left out: null")});
    DebugLogTesting::Reset();
}

// These two kinds do not return as what they were: a file URL becomes a QFileInfo with its path
// decoded, space included, and a UUID becomes upper-case text without braces.
TEST(CoreFoundationExtension, UrlAndUuidComeBackAsFileAndText)
{
    const QVariant file = ValueAsFwBVK(PlistValue::FromUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/a b"))));
    EXPECT_EQ(file.value<QFileInfo>().filePath(), QStringLiteral("/tmp/a b"));
    const QUuid uuid = QUuid::createUuid();
    EXPECT_EQ(ValueAsFwBVK(PlistValue::FromUuid(uuid)).toString(), uuid.toString(QUuid::WithoutBraces).toUpper());
}

TEST(CoreFoundationExtension, DatesKeepTheirInstantInEverySeason)
{
    // Berlin is two hours ahead of UTC in July and one hour in January, so using one offset for
    // both dates would shift one of them by an hour.
    TestSupport::ScopedTimeZone zone("Europe/Berlin");
    const QDateTime summer(QDate(2023, 7, 14), QTime(23, 30, 5), Qt::LocalTime);
    const QDateTime winter(QDate(2023, 1, 14), QTime(8, 0, 0), Qt::LocalTime);
    for (const QDateTime& date : {summer, winter}) {
        const QDateTime back = RoundTrip(date.addMSecs(750)).toDateTime();
        EXPECT_EQ(back, date); // the fraction of a second is dropped
        EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    }

    // 2001-01-01 00:00:00 local, one hour east of UTC, is one hour before the
    // origin of date values.
    const PlistValue origin = ValueAsCFBVK(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(origin.AbsoluteTime(), -3600.0);
    // Fractions are rounded down, not towards zero: -3599.25 becomes -3600, which is local
    // midnight. Cutting towards zero would give 00:00:01.
    EXPECT_EQ(CoreFoundationExtension::ToFwDateBVK(PlistValue::FromDate(-3600 + 0.75)),
              QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime));
    // Rounds down across the origin as well: -0.25 becomes -1, so the local clock shows 00:59:59
    // and not 01:00:00.
    EXPECT_EQ(CoreFoundationExtension::ToFwDateBVK(PlistValue::FromDate(-0.25)),
              QDateTime(QDate(2001, 1, 1), QTime(0, 59, 59), Qt::LocalTime));
}

TEST(CoreFoundationExtension, ToStringByKind)
{
    using CoreFoundationExtension::ToStringBVK;
    // Reals show at most two decimals without trailing zeros: 2.0 gives "2", 2.5 stays "2.5" and a
    // third gives "0.33".
    EXPECT_EQ(ToStringBVK(PlistValue::FromReal(2.0), false, false), QStringLiteral("2"));
    EXPECT_EQ(ToStringBVK(PlistValue::FromReal(2.5), false, false), QStringLiteral("2.5"));
    EXPECT_EQ(ToStringBVK(PlistValue::FromReal(1.0 / 3.0), false, false), QStringLiteral("0.33"));
    EXPECT_EQ(ToStringBVK(PlistValue::FromInteger(-42), false, false), QStringLiteral("-42"));
    EXPECT_EQ(ToStringBVK(PlistValue::FromBoolean(true), false, false), QStringLiteral("Yes"));
    // The explicit length keeps the zero character inside the input; the text form then drops it
    // and joins the rest.
    EXPECT_EQ(ToStringBVK(PlistValue::FromString(QString::fromUtf8("a\0b", 3)), false, false), QStringLiteral("ab"));
    // Each byte becomes two upper-case hex digits with a space between bytes. Empty data gives
    // empty text.
    EXPECT_EQ(ToStringBVK(PlistValue::FromData(QByteArray("\x00\x0a\xff", 3)), false, false),
              QStringLiteral("00 0A FF"));
    EXPECT_EQ(ToStringBVK(PlistValue::FromData(QByteArray()), false, false), QString());
    {
        // The expected text ends in Z, so the zone is set to UTC, and only for this block.
        TestSupport::ScopedTimeZone zone("UTC");
        EXPECT_EQ(ToStringBVK(PlistValue::FromDate(0.75), false, false), QStringLiteral("2001-01-01T00:00:00Z"));
    }
    // An array comes out as property-list XML. Only the element is compared, which leaves the
    // header and layout free.
    EXPECT_TRUE(ToStringBVK(PlistValue::FromArray({PlistValue::FromInteger(1)}), false, false)
                    .contains(QStringLiteral("<integer>1</integer>")));

    const PlistValue url = PlistValue::FromUrl(QUrl(QStringLiteral("https://example.org/")));
    // For a kind without a text form, the last argument decides between empty text and the name of
    // the kind in brackets.
    EXPECT_EQ(ToStringBVK(url, false, false), QString());
    EXPECT_EQ(ToStringBVK(url, false, true), QStringLiteral("[url]"));
}

} // namespace

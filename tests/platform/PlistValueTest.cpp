/*
 * Checks a typed property-list value, its XML writer and reader, and the cache that lets the
 * writer reuse text for parts that did not change. The central promise is a round trip: what the
 * writer accepts, the reader gives back with the same kind and value, and what XML cannot carry
 * gives empty bytes instead of a damaged document. Broken input must give a nil value together
 * with a reason. Cached writes are held against writes without a cache, which serve as the
 * reference.
 */
#include "platform/PlistValue.h"
#include "platform/PlistXmlCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using Platform::PlistValue;

// A document with the storable kinds and their awkward values, shared by the round trip and the
// cache tests. Null and URL values are left out because they cannot be stored, and one of them
// would make the whole document unwritable.
PlistValue EveryKind()
{
    // Empty containers must not come back as nil, and the list puts look-alikes side by side: 1,
    // "1", 1.0 and false.
    QMap<QString, PlistValue> nested{
        {QStringLiteral("empty dict"), PlistValue::FromDictionary()},
        {QStringLiteral("empty array"), PlistValue::FromArray()},
        {QStringLiteral("list"),
         PlistValue::FromArray({PlistValue::FromInteger(1), PlistValue::FromString(QStringLiteral("1")),
                                PlistValue::FromReal(1), PlistValue::FromBoolean(false)})},
    };
    // The values sit where a writer slips: both ends of the 64-bit range, 0.1, which has no exact
    // binary form, and a carriage return, which an XML parser turns into a line feed unless it is
    // escaped. The date lies before the start of 2001, from which dates count in seconds: -3600.25
    // is 22:59:59.75 UTC on the last day of 2000. The bytes need an explicit length because they
    // contain zeros.
    return PlistValue::FromDictionary({
        {QStringLiteral("integer"), PlistValue::FromInteger(3)},
        {QStringLiteral("real"), PlistValue::FromReal(3)},
        {QStringLiteral("text"), PlistValue::FromString(QStringLiteral("3"))},
        {QStringLiteral("max"), PlistValue::FromInteger(std::numeric_limits<qint64>::max())},
        {QStringLiteral("min"), PlistValue::FromInteger(std::numeric_limits<qint64>::min())},
        {QStringLiteral("tenth"), PlistValue::FromReal(0.1)},
        {QStringLiteral("huge"), PlistValue::FromReal(-1.5e300)},
        {QStringLiteral("infinite"), PlistValue::FromReal(std::numeric_limits<double>::infinity())},
        {QStringLiteral("empty"), PlistValue::FromString(QString())},
        {QStringLiteral("markup"),
         PlistValue::FromString(QStringLiteral("a\r\nb\rc\td <x> & ]]> \"q\" '\U0001F600'  "))},
        {QStringLiteral("yes"), PlistValue::FromBoolean(true)},
        {QStringLiteral("date"), PlistValue::FromDate(-3600.25)},
        {QStringLiteral("bytes"), PlistValue::FromData(QByteArray("\0\x01\xff\0", 4))},
        {QStringLiteral("nested"), PlistValue::FromDictionary(nested)},
        {QStringLiteral("key <&>\r"), PlistValue::FromInteger(-1)},
    });
}

TEST(PlistValue, XmlRoundTripKeepsEveryKindApart)
{
    const PlistValue value = EveryKind();
    const QByteArray xml = value.XML();
    ASSERT_FALSE(xml.isEmpty());
    // The same 3 three times; only the element name keeps integer, real and text apart.
    EXPECT_TRUE(xml.contains("<integer>3</integer>"));
    EXPECT_TRUE(xml.contains("<real>3</real>"));
    EXPECT_TRUE(xml.contains("<string>3</string>"));

    QString error;
    const PlistValue back = PlistValue::FromXML(xml, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(back, value);
    // Asks for the kinds directly, so that the test does not rest on the comparison above telling
    // 3 from 3.0.
    EXPECT_EQ(back.Entries().value(QStringLiteral("real")).GetKind(), PlistValue::Kind::Real);
    EXPECT_EQ(back.Entries().value(QStringLiteral("integer")).GetKind(), PlistValue::Kind::Integer);
}

TEST(PlistValue, TextsXmlCannotCarryAreNotStorable)
{
    // Control characters, halves of surrogate pairs and U+FFFE are not allowed in XML, whether in
    // a text or in a key. The date of 1e15 seconds lies more than thirty million years ahead, far
    // beyond the year 9999.
    const PlistValue unstorable[] = {
        PlistValue::FromString(QStringLiteral("bell\a")),
        PlistValue::FromString(QString(QChar(0xD800))), // a lone surrogate
        PlistValue::FromString(QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b")),
        PlistValue::FromString(QString(QChar(0xD83D)) + QStringLiteral("x")), // a high one before a letter
        PlistValue::FromString(QStringLiteral("not a character ") + QChar(0xFFFE)),
        PlistValue::FromDictionary({{QStringLiteral("esc\x1b"), PlistValue::FromInteger(1)}}),
        PlistValue::FromArray({PlistValue::FromUrl(QUrl(QStringLiteral("file:///tmp")))}),
        PlistValue::FromDictionary({{QStringLiteral("n"), PlistValue::MakeNull()}}),
        PlistValue::FromDate(1e15),
        PlistValue(),
    };
    // One cache for all the values, so a failed write must leave nothing behind in it that would
    // let a later document pass.
    Platform::PlistXmlCache cache;
    for (const PlistValue& value : unstorable) {
        EXPECT_FALSE(value.IsStorable()) << value.TypeDescription().toStdString();
        EXPECT_TRUE(value.XML().isEmpty());
        // Nested in a document whose other parts the cache already holds.
        const PlistValue document = PlistValue::FromArray({EveryKind(), value});
        // One bad part deep inside must make the whole document empty, since a document written
        // without it would lose data unnoticed.
        EXPECT_TRUE(document.XML(&cache).isEmpty());
        EXPECT_FALSE(document.IsStorable(&cache));
    }
}

// Records as a preference file holds them: the document is rebuilt around
// the same shared records at every save.
TEST(PlistXmlCache, DocumentsBuiltAroundKeptPartsAreTheBytesOfAFreshWrite)
{
    QList<PlistValue> records;
    for (int i = 0; i < 4; ++i) {
        records.append(PlistValue::FromDictionary({{QStringLiteral("name"), PlistValue::FromString(QString::number(i))},
                                                   {QStringLiteral("all"), EveryKind()}}));
    }
    // Takes the records by reference, so each call builds the document from the list as the steps
    // have left it.
    const auto document = [&records](const PlistValue& extra) {
        return PlistValue::FromDictionary({{QStringLiteral("pins"), PlistValue::FromArray(records)},
                                           {QStringLiteral("extra"), extra},
                                           {QStringLiteral("n"), PlistValue::FromInteger(7)}});
    };
    // Shares its content with the second record until a later step adds a key to it.
    PlistValue grown = records.at(1);
    // The order matters, since each step changes the records that the next one starts from. A
    // record is also placed outside the list, at another depth, where text kept for its first
    // place may only be reused if it would be the same there.
    const struct {
        const char* step;
        std::function<PlistValue()> make;
    } steps[] = {
        {"first write", [&] { return document(PlistValue::FromArray()); }},
        {"nothing changed", [&] { return document(PlistValue::FromArray()); }},
        {"one record replaced",
         [&] {
             records[2] = PlistValue::FromDictionary({{QStringLiteral("name"), PlistValue::FromString("<new> & \r")}});
             return document(PlistValue::FromArray());
         }},
        {"a kept record one level up", [&] { return document(records.at(0)); }},
        {"a kept record changed through a copy",
         [&] {
             // The copy gets its own content here. The cache must not answer for it with the text
             // of the record it was copied from.
             grown.Add(QStringLiteral("added"), PlistValue::FromBoolean(true));
             records[1] = grown;
             return document(records.at(0));
         }},
        {"records reordered and one dropped",
         [&] {
             // The new list is built in full before it replaces the old one, so reading from the
             // same list on the right is fine. The third record is the one dropped.
             records = {records.at(3), records.at(1), records.at(0)};
             return document(PlistValue::FromDictionary());
         }},
    };
    Platform::PlistXmlCache cache;
    for (const auto& step : steps) {
        const PlistValue value = step.make();
        // Written without the cache, this is the reference that the cached write must match byte
        // for byte.
        const QByteArray fresh = value.XML();
        ASSERT_FALSE(fresh.isEmpty()) << step.step;
        EXPECT_EQ(value.XML(&cache), fresh) << step.step;
        EXPECT_TRUE(value.IsStorable(&cache)) << step.step;
    }
    // A part that was cached inside a document can also be asked about by itself.
    EXPECT_TRUE(records.at(0).IsStorable(&cache));
}

TEST(PlistValue, BrokenDocumentsGiveNoValueAndAReason)
{
    // A thousand arrays that are never closed. The reader has to give up with an error and not run
    // out of stack on the way down.
    QByteArray deep = "<plist>";
    for (int i = 0; i < 1000; ++i) {
        deep += "<array>";
    }
    // Covers wrong structure, wrong content and text after the end. The long integer is above
    // 9223372036854775807, the 64-bit limit. Time zones count for the dates: half past midnight at
    // +01:00 on the first day of year 1 is 23:30 UTC in year 0, and 23:00 at -05:00 on the last
    // day of 9999 is already year 10000 in UTC.
    const QByteArray broken[] = {
        "",
        "not xml at all",
        "<other><string>a</string></other>",
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><integer>abc</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><integer>1.5</integer></plist>",
        "<plist><real>fast</real></plist>",
        "<plist><date>yesterday</date></plist>",
        // Dates the writer could not give back: outside the years 1 to 9999 in UTC.
        "<plist><date>0001-01-01T00:30:00+01:00</date></plist>",
        "<plist><date>9999-12-31T23:00:00-05:00</date></plist>",
        "<plist><date>0000-06-01T00:00:00Z</date></plist>",
        "<plist><data>!!!</data></plist>",
        "<plist><colour>red</colour></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><dict><key>a</key><string>b</string>",
        "<plist><string>a</string></plist><plist/>",
        "<plist><string>a&#x1;</string></plist>",
        deep,
    };
    for (const QByteArray& xml : broken) {
        QString error;
        // Only the first 80 bytes go into the message, as the nested case is about 7000 bytes
        // long.
        EXPECT_TRUE(PlistValue::FromXML(xml, &error).IsNil()) << xml.left(80).constData();
        EXPECT_FALSE(error.isEmpty()) << xml.left(80).constData();
    }
}

// Whatever date the reader takes, the writer stores and the reader gives back
// unchanged, however often the file is loaded and saved.
TEST(PlistValue, ReadDatesSurviveRepeatedSaves)
{
    // Both ends of the allowed years, moments a millisecond away from 1970 and 2001, a leap day,
    // an offset from UTC, and fractions that a double cannot hold exactly.
    const char* dates[] = {
        "0001-01-01T00:00:00Z",     "9999-12-31T23:59:59.999Z",      "1970-01-01T00:00:00.001Z",
        "1975-06-01T12:00:00.123Z", "1984-12-31T23:59:59.999Z",      "1969-12-31T23:59:59.999Z",
        "2001-01-01T00:00:00.001Z", "2024-03-05T14:07:09.250+01:00", "1600-02-29T12:00:00.5Z",
    };
    for (const char* date : dates) {
        const QByteArray xml = QByteArray("<plist><date>") + date + "</date></plist>";
        const PlistValue first = PlistValue::FromXML(xml);
        ASSERT_EQ(first.GetKind(), PlistValue::Kind::Date) << date;
        PlistValue value = first;
        // Several rounds, because a rounding error of one millisecond at each save would add up.
        for (int save = 0; save < 3; ++save) {
            const QByteArray written = value.XML();
            ASSERT_FALSE(written.isEmpty()) << date;
            value = PlistValue::FromXML(written);
        }
        EXPECT_EQ(value, first) << date;
    }
    // The comparison of values would not notice a reader and a writer that are wrong in the same
    // way, so the written text is checked once against the original.
    const QByteArray written = PlistValue::FromXML("<plist><date>1975-06-01T12:00:00.123Z</date></plist>").XML();
    EXPECT_TRUE(written.contains("<date>1975-06-01T12:00:00.123Z</date>")) << written.constData();
}

TEST(PlistValue, ReadsDocumentsWrittenByOtherTools)
{
    // What other writers may do and the reader has to take: a document type line, spaces around a
    // number, data broken over several indented lines, and a key given twice.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>n</key>
	<integer> 42 </integer>
	<key>d</key>
	<date>2001-01-01T00:01:00Z</date>
	<key>b</key>
	<data>
	AAEC
	/w==
	</data>
	<key>dup</key>
	<string>first</string>
	<key>dup</key>
	<string>second</string>
</dict>
</plist>
)";
    QString error;
    const PlistValue value = PlistValue::FromXML(xml, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(value.Entries().value(QStringLiteral("n")), PlistValue::FromInteger(42));
    // Dates count from the start of 2001 in UTC, so one minute past midnight is 60.
    EXPECT_EQ(value.Entries().value(QStringLiteral("d")), PlistValue::FromDate(60));
    // AAEC decodes to 00 01 02 and /w== to ff; the line break and the tabs between them do not
    // count.
    EXPECT_EQ(value.Entries().value(QStringLiteral("b")), PlistValue::FromData(QByteArray("\0\x01\x02\xff", 4)));
    // For a repeated key the reader keeps the last value, the opposite of Add, which keeps the
    // first.
    EXPECT_EQ(value.Entries().value(QStringLiteral("dup")).Text(), QStringLiteral("second"));
}

TEST(PlistValue, AddKeepsTheFirstValueOfAKey)
{
    PlistValue dict = PlistValue::FromDictionary();
    EXPECT_TRUE(dict.Add(QStringLiteral("k"), PlistValue::FromInteger(1)));
    EXPECT_FALSE(dict.Add(QStringLiteral("k"), PlistValue::FromInteger(2)));
    EXPECT_EQ(dict.Entries().value(QStringLiteral("k")), PlistValue::FromInteger(1));

    const PlistValue copy = dict;
    // The copy was taken before this change and must keep its single entry, even if the two shared
    // their content until now.
    dict.Add(QStringLiteral("other"), PlistValue::FromBoolean(true));
    EXPECT_EQ(copy.Entries().size(), 1); // copies do not share later changes
}

} // namespace

/*
 * Checks the reading and writing of date texts, and the conversion of seconds counted from 1904.
 * ParseTimeStamp handles three forms: texts with a "T" give a date at a fixed offset, while plain
 * numbers and SQL-style texts give local time. ISO8601TimeStamp writes a form that ParseTimeStamp
 * can read back to the same whole second. Results often depend on the local time zone or the
 * default locale, which belong to the whole process, so tests set them and put them back.
 */
#include "foundation/DateTexts.h"
#include "support/PreferenceFixtures.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <optional>

namespace {

using DateTexts::ParseTimeStamp;

// What a parse must give: a date at a fixed offset, or nothing.
struct ParseCase {
    const char* text;
    // Holding no value means that the text must be refused, which shows as an invalid QDateTime.
    std::optional<QDateTime> expected;
};

// The offset is in seconds east of UTC, so +05:30 is 5 * 3600 + 30 * 60 = 19800 and -04:30 is
// -16200. Milliseconds come last because few cases need them.
QDateTime At(int y, int mo, int d, int h, int mi, int s, int offset, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::OffsetFromUTC, offset);
}

// Some expected values in the table need explaining. "--T14:07" has empty date fields, each of
// which reads as 1, giving 1 January of year 1. "Etc/GMT+5" lies five hours behind UTC, since
// names of that family have their sign reversed. New York in year 1 uses local mean time, 4 h 56
// min 2 s behind UTC, hence -17762.
class ParseTimeStampTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTimeStampTable, ReadsFieldsAndOffset)
{
    // Tokyo is nine hours ahead of UTC, so a text wrongly read as local time would show an offset
    // of 32400 instead of the expected one.
    TestSupport::ScopedTimeZone zone("Asia/Tokyo");
    const ParseCase& c = GetParam();
    const QDateTime parsed = ParseTimeStamp(QString::fromUtf8(c.text));
    if (!c.expected) {
        EXPECT_FALSE(parsed.isValid()) << c.text << " gave " << parsed.toString(Qt::ISODateWithMs).toStdString();
        return;
    }
    ASSERT_TRUE(parsed.isValid()) << c.text;
    // Date, time and offset are compared one by one, because == on QDateTime compares instants
    // only: 14:07 at +01:00 would equal 13:07 at UTC and hide a wrong offset.
    EXPECT_EQ(parsed.date(), c.expected->date()) << c.text;
    EXPECT_EQ(parsed.time(), c.expected->time()) << c.text;
    EXPECT_EQ(parsed.offsetFromUtc(), c.expected->offsetFromUtc()) << c.text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTimeStampTable,
    ::testing::Values(
        ParseCase{"2024-03-05T14:07:09+01:00", At(2024, 3, 5, 14, 7, 9, 3600)},
        ParseCase{"2024-03-05T14:07:09", At(2024, 3, 5, 14, 7, 9, 0)},  // no zone reads as UTC
        ParseCase{"2024-03-05T14:07:09z", At(2024, 3, 5, 14, 7, 9, 0)},
        ParseCase{"2024-03-05t14:07:09Z", At(2024, 3, 5, 14, 7, 9, 0)},
        ParseCase{"2024-03-05T14:07:09.25Z", At(2024, 3, 5, 14, 7, 9, 0, 250)},
        ParseCase{"2024-03-05T14:07:09.2999Z", At(2024, 3, 5, 14, 7, 9, 0, 299)},  // cut, not rounded
        ParseCase{"2024-03-05T14:07", At(2024, 3, 5, 14, 7, 0, 0)},
        ParseCase{"2024-03-05T14:07:09+0530", At(2024, 3, 5, 14, 7, 9, 19800)},
        ParseCase{"2024-03-05T14:07:09+05:30", At(2024, 3, 5, 14, 7, 9, 19800)},
        ParseCase{"2024-03-05T14:07:09+05", At(2024, 3, 5, 14, 7, 9, 18000)},
        ParseCase{"2024-03-05T14:07:09-04:30", At(2024, 3, 5, 14, 7, 9, -16200)},
        ParseCase{"--T14:07", At(1, 1, 1, 14, 7, 0, 0)},
        ParseCase{"2024-02-29T00:00:00Z", At(2024, 2, 29, 0, 0, 0, 0)},
        // A zone name takes the zone's offset at that date, summer or winter;
        // the sign before a name is not applied.
        ParseCase{"2024-07-01T12:00:00+Europe/Berlin", At(2024, 7, 1, 12, 0, 0, 7200)},
        ParseCase{"2024-01-15T12:00:00-Europe/Berlin", At(2024, 1, 15, 12, 0, 0, 3600)},
        ParseCase{"2024-03-05T14:07:09+Nowhere/Atlantis", At(2024, 3, 5, 14, 7, 9, 0)},
        ParseCase{"2024-07-01T12:00:00+US/Eastern", At(2024, 7, 1, 12, 0, 0, -4 * 3600)},  // an old name
        ParseCase{"2024-07-01T12:00:00+Etc/GMT+5", At(2024, 7, 1, 12, 0, 0, -5 * 3600)},
        ParseCase{"0001-01-01T00:00:00+America/New_York", At(1, 1, 1, 0, 0, 0, -17762)},
        // Rules and paths are not zone names: they read as offset zero, and
        // quickly (a rule with summer time in year 1 once took minutes).
        ParseCase{"0001-01-01T00:00:00+EST5EDT,M3.2.0,M11.1.0", At(1, 1, 1, 0, 0, 0, 0)},
        ParseCase{"0001-01-01T00:00:00+<+05>-5<+06>,M3.5.0,M10.5.0", At(1, 1, 1, 0, 0, 0, 0)},
        ParseCase{"2024-07-01T12:00:00+../zoneinfo/Europe/Berlin", At(2024, 7, 1, 12, 0, 0, 0)},
        // Unreadable forms.
        ParseCase{"", std::nullopt},
        ParseCase{"2024-03-05T14:07Z", std::nullopt},  // a zone only after the seconds
        ParseCase{"2024-03-05T14:07+01:00", std::nullopt},
        ParseCase{"2024-03-05T14:07:09+053", std::nullopt},
        ParseCase{"2024-03-05T14:07:09+01:00:00", std::nullopt},
        ParseCase{"2024-03-05T14:07:09Zjunk", std::nullopt},
        ParseCase{"T14:07", std::nullopt},
        ParseCase{"20240305T140709Z", std::nullopt},
        ParseCase{"2024-03-05 14:07 EST", std::nullopt},  // holds a "T", so it is scanned
        ParseCase{"2024-3-05T14:07:09Z", std::nullopt},
        ParseCase{"2024-03-05T", std::nullopt},
        ParseCase{"2024-02-30T00:00:00Z", std::nullopt},
        ParseCase{"2024-13-01T00:00:00Z", std::nullopt},
        ParseCase{"0000-01-01T00:00:00Z", std::nullopt},
        ParseCase{"2024-03-05T24:00:00Z", std::nullopt},
        ParseCase{"2024-03-05T14:60:00Z", std::nullopt},
        ParseCase{"2024-03-05T14:07:60Z", std::nullopt},
        ParseCase{"2024-03-05 25:00", std::nullopt}));  // the SQL-style reader refuses it
// clang-format on

TEST(ParseTimeStamp, NumbersAndSqlStyleTextsAreLocalTime)
{
    TestSupport::ScopedTimeZone zone("Asia/Tokyo"); // no daylight-saving time
    const QDateTime local(QDate(1999, 1, 24), QTime(5, 20), Qt::LocalTime);
    // The number counts seconds from the start of 1904 on the local clock: 3000000000 is 34722
    // days and 19200 seconds, and 19200 seconds is 05:20.
    EXPECT_EQ(ParseTimeStamp(QStringLiteral("3000000000")), local);
    // Four digits alone are a number of seconds, not a year: 2024 is 33 minutes and 44 seconds
    // after midnight on 1 January 1904.
    EXPECT_EQ(ParseTimeStamp(QStringLiteral("2024")), QDateTime(QDate(1904, 1, 1), QTime(0, 33, 44), Qt::LocalTime));
    EXPECT_EQ(ParseTimeStamp(QStringLiteral("2024-03-05 14:07:09")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
    // A date without a time reads as local midnight.
    EXPECT_EQ(ParseTimeStamp(QStringLiteral("2024-03-05")), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
}

TEST(ISO8601TimeStamp, WritesClockFieldsAndOffset)
{
    // The 999 milliseconds are cut off, not rounded up to second 10.
    EXPECT_EQ(DateTexts::ISO8601TimeStamp(At(2024, 3, 5, 14, 7, 9, 3600, 999)),
              QStringLiteral("2024-03-05T14:07:09+01:00"));
    EXPECT_EQ(DateTexts::ISO8601TimeStamp(At(2024, 3, 5, 14, 7, 9, -(4 * 3600 + 30 * 60))),
              QStringLiteral("2024-03-05T14:07:09-04:30"));
    // Offset zero is written as Z, not as +00:00.
    EXPECT_EQ(DateTexts::ISO8601TimeStamp(At(2024, 3, 5, 14, 7, 9, 0)), QStringLiteral("2024-03-05T14:07:09Z"));
    // The year is filled up to four digits, and the offset of 19859 seconds is written as +05:30.
    // The next check shows that a five-digit year is written in full.
    EXPECT_EQ(DateTexts::ISO8601TimeStamp(At(5, 1, 2, 3, 4, 5, 19800 + 59)),
              QStringLiteral("0005-01-02T03:04:05+05:30")); // seconds of the offset are dropped
    EXPECT_EQ(DateTexts::ISO8601TimeStamp(At(12345, 6, 7, 8, 9, 10, 0)), QStringLiteral("12345-06-07T08:09:10Z"));

    const QString text = QStringLiteral("2024-03-05T14:07:09+01:00");
    EXPECT_EQ(DateTexts::ISO8601TimeStamp(ParseTimeStamp(text)), text);
}

TEST(ISO8601TimeStamp, LocalDateRoundTripsToTheSameInstant)
{
    TestSupport::ScopedTimeZone zone("Europe/Berlin");
    for (const QDateTime& date : {QDateTime(QDate(2023, 7, 14), QTime(23, 30, 5), Qt::LocalTime),
                                  QDateTime(QDate(2023, 12, 24), QTime(0, 15), Qt::LocalTime)}) {
        const QString text = DateTexts::ISO8601TimeStamp(date);
        // The parsed date has a fixed offset and the original is local, so == compares them as
        // instants. That works only if the text carries the offset of its own date: +02:00 in July
        // and +01:00 in December.
        EXPECT_EQ(ParseTimeStamp(text), date) << text.toStdString();
    }
}

TEST(LegacyDate, UsesTheOffsetOfThatDateNotToday)
{
    TestSupport::ScopedTimeZone zone("Europe/Berlin");
    // Legacy seconds count what the clock showed, not elapsed time. Computing them with both ends
    // in UTC keeps zone changes out of the sum.
    const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    // The seconds of two local clock readings, one in summer and one in winter.
    const auto secondsOf = [&](QDate day, QTime clock) {
        return double(origin.secsTo(QDateTime(day, clock, Qt::UTC)));
    };
    const QDateTime summer = DateTexts::NewDateTimeFromLegacyDateTotalSeconds(
        secondsOf(QDate(2020, 7, 1), QTime(12, 0)));
    const QDateTime winter = DateTexts::NewDateTimeFromLegacyDateTotalSeconds(
        secondsOf(QDate(2020, 1, 15), QTime(12, 0)));
    EXPECT_EQ(summer.time(), QTime(12, 0));
    // The clock still reads 12:00, with the offset Berlin had on that day: two hours in July and
    // one in January.
    EXPECT_EQ(summer.offsetFromUtc(), 7200);
    EXPECT_EQ(winter.time(), QTime(12, 0));
    EXPECT_EQ(winter.offsetFromUtc(), 3600);
    // NaN cannot be turned into a count of seconds and must give an invalid date.
    EXPECT_FALSE(DateTexts::NewDateTimeFromLegacyDateTotalSeconds(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(CopyWithNewGMTOffset, KeepsTheClockAndMovesTheInstant)
{
    const QDateTime source = At(2024, 3, 5, 14, 7, 9, 0, 120);
    // The offset arrives as a real number and its fraction is cut: 3600.9 becomes 3600, not 3601.
    const QDateTime copy = DateTexts::CopyWithNewGMTOffset(source, 3600.9);
    EXPECT_EQ(copy.date(), source.date());
    EXPECT_EQ(copy.time(), source.time());
    EXPECT_EQ(copy.offsetFromUtc(), 3600);
    // 14:07:09 at +01:00 is 13:07:09 UTC, so the copy lies one hour before the source and the
    // distance to the source is positive.
    EXPECT_EQ(copy.secsTo(source), 3600);
}

TEST(NiceDate, MediumDateWithShortOrMediumTime)
{
    // A default-constructed QLocale takes on the current default, so this must come before
    // setDefault to have the old value to restore.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime date(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
    // With the last argument false no time is shown, whatever the short-time flag says.
    EXPECT_EQ(DateTexts::NiceDate(date, true, false), QStringLiteral("Mar 5, 2024"));
    const QString shortTime = DateTexts::NiceDate(date, true, true);
    const QString mediumTime = DateTexts::NiceDate(date, false, true);
    // Both texts are already made, so the shared default can go back before they are checked.
    QLocale::setDefault(previous);

    // Only the start is compared, because the space before PM differs between versions of the
    // locale data.
    EXPECT_TRUE(shortTime.startsWith(QStringLiteral("Mar 5, 2024 2:07"))) << shortTime.toStdString();
    EXPECT_FALSE(shortTime.contains(QStringLiteral(":09")));
    EXPECT_TRUE(mediumTime.startsWith(QStringLiteral("Mar 5, 2024 2:07:09"))) << mediumTime.toStdString();
}

} // namespace

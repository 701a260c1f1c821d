/*
 * Turns dates into text and text into dates. ParseTimeStamp tries three readings in a fixed order:
 * a plain number of seconds counted from 1904, a date in SQL style, and an ISO 8601 form scanned
 * character by character with an optional zone. The first two give local time, the last a fixed
 * offset from UTC. Input that cannot be read gives an invalid QDateTime, and the formatting
 * functions give an empty text for an invalid date.
 */
#include "foundation/DateTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace {

bool ReadsAsNumber(const QString& text, double* value = nullptr)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return false;
    }
    if (value) {
        *value = number;
    }
    return true;
}

// QChar::isDigit would also accept digits of other scripts, which the arithmetic on '0' in
// LeadingNumber cannot handle.
bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The number that the leading digits of the text form; 0 when there are none.
qint64 LeadingNumber(const QString& text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (!IsAsciiDigit(c)) {
            break;
        }
        // The largest value that can come out is 1,000,000,000,009. Multiplied by 3600 for an hour
        // offset, it still fits 64 bits.
        if (value > 100000000000LL) {
            break; // far beyond any clock field; stop before it overflows
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// "2024-03-05" or "2024-03-05 14:07[:09[.250]]", local time.
QDateTime ParseSqlStyle(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return {};
    }
    // The pattern checks only the number of digits, so a date such as "2023-02-30" is turned away
    // here.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid() || date.year() < 1) {
        return {};
    }
    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        // The fraction is cut or padded to three digits before it is read: ".25" becomes "250",
        // ".2509" also "250". Read directly, ".25" would give 25 ms.
        const int ms = match.hasCaptured(7) ? match.captured(7).left(3).leftJustified(3, u'0').toInt() : 0;
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.hasCaptured(6) ? match.captured(6).toInt() : 0, ms);
        if (!time.isValid()) {
            return {};
        }
    }
    const QDateTime result(date, time, Qt::LocalTime);
    return result.isValid() ? result : QDateTime();
}

// The field being read. The scan only moves forward through these, and Zone takes the rest of the
// text.
enum class ScanState { Year, Month, Day, Hour, Minute, Second, Zone };

// A zone the system has by name ("Europe/Paris", "EST", "Etc/GMT+5"). QTimeZone
// would also take a rule such as "EST5EDT,M3.2.0,M11.1.0", and working out such
// a rule for a date in year 1 takes it many minutes, so only names of the zone
// database are handed to it.
bool IsSystemZoneName(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9_+\-]*(/[A-Za-z0-9_+\-]+)*$)"));
    // The pattern allows no dots or commas and wants a letter first, so neither "../x" nor a rule
    // with dates gets as far as the file lookup below.
    if (name.size() > 64 || !shape.match(name).hasMatch()) {
        return false;
    }
    const QByteArray id = name.toLatin1();
    if (QTimeZone::isTimeZoneIdAvailable(id)) {
        return true;
    }
    // Old names and links ("US/Eastern", "EST5EDT") are files of the database
    // that the list of current zones leaves out.
    QString folder = qEnvironmentVariable("TZDIR");
    if (folder.isEmpty()) {
        folder = QStringLiteral("/usr/share/zoneinfo");
    }
    // A folder of the database, such as "Europe", fits the pattern but is no zone, hence the test
    // for a file.
    return QFileInfo(folder + QLatin1Char('/') + name).isFile();
}

} // namespace

namespace DateTexts {

// Writes the clock reading in the date's own offset, not converted to UTC. Milliseconds are
// dropped.
QString ISO8601TimeStamp(const QDateTime& date)
{
    if (!date.isValid()) {
        return {};
    }
    const QDate day = date.date();
    const QTime clock = date.time();
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(day.year(), 4, 10, QLatin1Char('0'))
                       .arg(day.month(), 2, 10, QLatin1Char('0'))
                       .arg(day.day(), 2, 10, QLatin1Char('0'))
                       .arg(clock.hour(), 2, 10, QLatin1Char('0'))
                       .arg(clock.minute(), 2, 10, QLatin1Char('0'))
                       .arg(clock.second(), 2, 10, QLatin1Char('0'));
    int offset = date.offsetFromUtc();
    // Any date at offset zero ends in "Z", including a local one in a zone that is level with UTC
    // at that time.
    if (offset == 0) {
        return text + QLatin1Char('Z');
    }
    text += offset > 0 ? QLatin1Char('+') : QLatin1Char('-');
    // The sign is already written, and a negative offset would put minus signs into the fields.
    // For -12600 this gives 12600 / 3600 = 3 and 210 % 60 = 30, so "-03:30".
    offset = std::abs(offset);
    text += QStringLiteral("%1:%2")
                .arg(offset / 3600, 2, 10, QLatin1Char('0'))
                .arg((offset / 60) % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QDateTime ParseTimeStamp(const QString& text)
{
    if (text.isEmpty()) {
        return {};
    }
    double number = 0;
    // Comes first, so digits alone are always seconds: "2024" is 33 minutes and 44 seconds past
    // midnight on 1 January 1904, not a year.
    if (ReadsAsNumber(text, &number)) {
        return NewDateTimeFromLegacyDateTotalSeconds(number);
    }
    // A text without a "T" that gets past this test is refused in the end, since only a "T" leads
    // the scan to the hour.
    if (!text.contains(QLatin1Char('T'), Qt::CaseInsensitive) && ReadsAsNumber(text.left(4))) {
        return ParseSqlStyle(text);
    }

    QString year, month, day, hour, minute, second, zone;
    ScanState state = ScanState::Year;
    // A character either ends the field, extends it or makes the whole text invalid. The text may
    // stop after the minutes, but a zone is recognised only once the seconds have begun, so
    // "T14:07" is accepted and "T14:07Z" is not.
    for (const QChar c : text) {
        const bool digit = IsAsciiDigit(c);
        switch (state) {
        case ScanState::Year:
            if (c == u'-') {
                state = ScanState::Month;
            } else if (digit) {
                year += c;
            } else {
                return {};
            }
            break;
        case ScanState::Month:
            if (c == u'-') {
                state = ScanState::Day;
            } else if (digit) {
                month += c;
            } else {
                return {};
            }
            break;
        case ScanState::Day:
            if (c == u'T' || c == u't') {
                state = ScanState::Hour;
            } else if (digit) {
                day += c;
            } else {
                return {};
            }
            break;
        case ScanState::Hour:
            if (c == u':') {
                state = ScanState::Minute;
            } else if (digit) {
                hour += c;
            } else {
                return {};
            }
            break;
        case ScanState::Minute:
            if (c == u':') {
                state = ScanState::Second;
            } else if (digit) {
                minute += c;
            } else {
                return {};
            }
            break;
        case ScanState::Second:
            if (c == u'Z' || c == u'z' || c == u'+' || c == u'-') {
                state = ScanState::Zone;
                // The sign is kept as the first character of the zone, because it decides below
                // how the rest is read.
                zone += c;
            } else if (c == u'.' || digit) {
                second += c;
            } else {
                return {};
            }
            break;
        case ScanState::Zone:
            zone += c;
            break;
        }
    }

    // Left-out date parts become 1, so "--T10:00" is ten o'clock on 1 January of year 1. Hour and
    // minute have no such default.
    if (year.isEmpty()) {
        year = QStringLiteral("0001");
    }
    if (month.isEmpty()) {
        month = QStringLiteral("01");
    }
    if (day.isEmpty()) {
        day = QStringLiteral("01");
    }
    // Widths are exact here, unlike in the SQL style: "2024-3-05T10:00" is refused while
    // "2024-3-05 10:00" is read.
    if (year.size() != 4 || month.size() != 2 || day.size() != 2 || hour.size() != 2 || minute.size() != 2) {
        return {};
    }

    QString wholeSeconds = second;
    int milliseconds = 0;
    if (const qsizetype dot = second.indexOf(QLatin1Char('.')); dot >= 0) {
        wholeSeconds = second.left(dot);
        QString fraction;
        // Stops at the first character that is not a digit, so a second dot ends the fraction.
        for (qsizetype i = dot + 1; i < second.size() && IsAsciiDigit(second.at(i)); ++i) {
            fraction += second.at(i);
        }
        // Only milliseconds are kept; the rest is cut off, never rounded up.
        milliseconds = fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    }

    const qint64 y = year.toLongLong();
    const qint64 mo = month.toLongLong();
    const qint64 d = day.toLongLong();
    const qint64 h = hour.toLongLong();
    const qint64 mi = minute.toLongLong();
    // The seconds have no width check. Missing ones count as 0, and an overlong run of digits ends
    // up above 59 and is refused below.
    const qint64 s = LeadingNumber(wholeSeconds);
    if (y < 1 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) {
        return {};
    }
    // The day is left to QDate, because its limit depends on month and year: 29 February passes in
    // 2024 and fails in 2023.
    const QDate date(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d));
    if (!date.isValid()) {
        return {};
    }
    const QTime time(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), milliseconds);

    qint64 offset = 0;
    const bool signedZone = !zone.isEmpty() && (zone.front() == u'+' || zone.front() == u'-');
    if (zone.isEmpty() || zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
        offset = 0;
    } else if (signedZone) {
        const QString rest = zone.mid(1);
        bool named = false;
        if (rest.contains(QLatin1Char(':'))) {
            const QStringList fields = rest.split(QLatin1Char(':'));
            if (fields.size() != 2) {
                return {};
            }
            // "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds.
            offset = LeadingNumber(fields.at(0)) * 3600 + LeadingNumber(fields.at(1)) * 60;
        } else if (ReadsAsNumber(rest)) {
            // Without a colon the length decides: "+05" is hours and "+0530" hours and minutes.
            // Three digits could be split two ways and are refused.
            if (rest.size() == 2) {
                offset = LeadingNumber(rest) * 3600;
            } else if (rest.size() == 4) {
                offset = LeadingNumber(rest.left(2)) * 3600 + LeadingNumber(rest.mid(2)) * 60;
            } else {
                return {};
            }
        } else {
            // A zone name: its offset at this date, so a summer date in a zone
            // with daylight-saving time reads as summer time.
            named = true;
            // A name the system does not have leaves the offset at 0, so the time is read as UTC
            // instead of being refused.
            if (IsSystemZoneName(rest)) {
                const QTimeZone namedZone(rest.toLatin1());
                offset = namedZone.isValid() ? QDateTime(date, time, namedZone).offsetFromUtc() : 0;
            }
        }
        // Before a name the sign only introduces it; the zone's offset already has its own sign
        // and must not be turned round.
        if (!named && zone.front() == u'-') {
            offset = -offset;
        }
    } else {
        return {};
    }
    // Checked while the offset is still 64 bits wide, before it is narrowed to int. "+100:00" is
    // exactly 360000 seconds and passes this test; "+100:01" does not.
    if (std::abs(offset) > 100LL * 3600) {
        return {};
    }

    const QDateTime result(date, time, Qt::OffsetFromUTC, int(offset));
    return result.isValid() ? result : QDateTime();
}

// Reads 86400 as midnight on 2 January 1904, local time, whatever the local zone is.
QDateTime NewDateTimeFromLegacyDateTotalSeconds(double seconds)
{
    // Beyond about 300,000 years either way no calendar date exists.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e13) {
        return {};
    }
    // The seconds count local clock time, so they are added to the clock
    // reading of the origin and the local offset of the resulting date
    // applies (not today's offset).
    static const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    // Rounding down moves a fraction of a millisecond to the earlier one on both sides of 1904.
    // For -1.5 the result is 1903-12-31 23:59:58.500.
    const QDateTime clock = origin.addMSecs(qint64(std::floor(seconds * 1000.0)));
    const QDateTime local(clock.date(), clock.time(), Qt::LocalTime);
    return local.isValid() ? local : QDateTime();
}

// Keeps the clock reading and swaps the offset, so the moment itself shifts: 12:00 at offset 0
// given 3600 becomes 12:00+01:00, which is 11:00 UTC. Use toOffsetFromUtc where the moment must
// stay the same.
QDateTime CopyWithNewGMTOffset(const QDateTime& date, double offsetSeconds)
{
    if (!date.isValid() || !std::isfinite(offsetSeconds)) {
        return {};
    }
    return QDateTime(date.date(), date.time(), Qt::OffsetFromUTC, int(offsetSeconds));
}

// Follows the application's default locale. The shortTime choice has an effect only together with
// withTime.
QString NiceDate(const QDateTime& date, bool shortTime, bool withTime)
{
    if (!date.isValid()) {
        return {};
    }
    const QLocale locale;
    // A medium date: the long form without the weekday and with the short
    // month name ("Mar 5, 2024").
    QString dateFormat = locale.dateFormat(QLocale::LongFormat);
    // Takes the weekday along with the separators after it: "dddd, MMMM d, yyyy" becomes "MMMM d,
    // yyyy", and the next step makes that "MMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral(R"(d{4}[^dMy]*)"));
    dateFormat.remove(weekday);
    dateFormat.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    // Where the weekday stood at the end of the format, its removal can leave a space behind.
    dateFormat = dateFormat.trimmed();
    QString text = locale.toString(date.date(), dateFormat);
    if (!withTime) {
        return text;
    }
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Short formats usually lack seconds, so they are put in after the minutes: "h:mm AP" becomes
    // "h:mm:ss AP". A format that already has them is left alone, or they would appear twice.
    if (!shortTime && !timeFormat.contains(QLatin1Char('s'))) {
        timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    }
    return text + QLatin1Char(' ') + locale.toString(date.time(), timeFormat);
}

} // namespace DateTexts

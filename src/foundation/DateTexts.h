#pragma once

#include <QDateTime>
#include <QString>

// Date conversions: the one timestamp text the program writes, its tolerant
// reader, legacy numeric dates and display texts. A null QDateTime stands
// for "no date".
namespace DateTexts {

// Seconds from 1904-01-01 00:00:00 to 1970-01-01 00:00:00.
inline constexpr qint64 kLegacyEpochTo1970 = 2082844800;

// "2024-03-05T14:07:09+01:00", or "...Z" at offset zero; the date's own clock
// fields and offset, whole seconds.
QString ISO8601TimeStamp(const QDateTime& date);

// Reads what ISO8601TimeStamp writes and a few looser forms; a null
// QDateTime when the text cannot be read.
QDateTime ParseTimeStamp(const QString& text);

// Seconds since 1904-01-01 00:00:00 counted in local clock time, as a local
// date.
QDateTime NewDateTimeFromLegacyDateTotalSeconds(double seconds);

// The same clock reading at a fixed offset (seconds east of UTC); the instant
// moves.
QDateTime CopyWithNewGMTOffset(const QDateTime& date, double offsetSeconds);

// The date in the user's locale, medium date style; with time, a short or
// medium time.
QString NiceDate(const QDateTime& date, bool shortTime, bool withTime);

} // namespace DateTexts

#include "foundation/TextValues.h"

#include <algorithm>
#include <cmath>

namespace TextValues {

namespace {

// What a format mask asks for: grouping of the integer part, and whether a
// decimal point follows it with at least minDecimals and at most maxDecimals
// digits (the value rounded to maxDecimals).
struct NumberMask {
    bool grouping = false;
    bool point = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

QString Group(const QString& digits, const QString& separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += separator;
        }
        out += digits.at(i);
    }
    return out;
}

bool HasNonZeroDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// The formatter: ASCII digits, "-" before a value that does not round to
// zero, and the locale's separators, as the platform's number formatting does.
QString FormatWithMask(double value, const NumberMask& mask, const QLocale& locale)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    }
    const QString rounded = QString::number(std::fabs(value), 'f', mask.maxDecimals);
    const qsizetype dot = rounded.indexOf(u'.');
    const QString integerDigits = dot < 0 ? rounded : rounded.left(dot);
    QString fraction = dot < 0 ? QString() : rounded.mid(dot + 1);
    while (fraction.size() > mask.minDecimals && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    QString text;
    if (value < 0 && HasNonZeroDigit(rounded)) {
        text += u'-';
    }
    text += mask.grouping ? Group(integerDigits, locale.groupSeparator()) : integerDigits;
    if (mask.point) {
        text += locale.decimalPoint();
        text += fraction;
    }
    return text;
}

QString FormatInteger(qint64 value, bool grouping, const QLocale& locale)
{
    // The magnitude as unsigned, so the most negative value keeps its digits.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    const QString digits = QString::number(magnitude);
    return (value < 0 ? QStringLiteral("-") : QString()) + (grouping ? Group(digits, locale.groupSeparator()) : digits);
}

} // namespace

QString NormalizeNumberSeparators_(const QString& text, const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (decimal == QLatin1String(".") && group == QLatin1String(",")) {
        return text;
    }
    static const QString kGroupMarker = QStringLiteral("{__GRP__}");
    static const QString kDecimalMarker = QStringLiteral("{__DEC__}");
    QString out = text;
    if (!group.isEmpty()) {
        out.replace(group, kGroupMarker);
    }
    if (!decimal.isEmpty()) {
        out.replace(decimal, kDecimalMarker);
    }
    out.replace(kGroupMarker, QStringLiteral(","));
    out.replace(kDecimalMarker, QStringLiteral("."));
    return out;
}

QString NormalizeNumberSeparators_(const QString& text)
{
    return NormalizeNumberSeparators_(text, QLocale());
}

QString Double2Str(double value, bool grouping, qint64 decimals)
{
    const QLocale locale;
    NumberMask mask;
    mask.grouping = grouping;
    const bool wholeUnderAutomatic = decimals == -1 && std::floor(value) == value;
    if (!wholeUnderAutomatic) {
        if (decimals == -1) {
            mask.point = true;
            mask.maxDecimals = 2;
        } else if (decimals >= 1) {
            // Beyond this a double has no digits left to show.
            const int places = static_cast<int>(std::min<qint64>(decimals, 1100));
            mask.point = true;
            mask.minDecimals = places;
            mask.maxDecimals = places;
        }
    }
    QString text = NormalizeNumberSeparators_(FormatWithMask(value, mask, locale), locale);
    if (!wholeUnderAutomatic && text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// Formatted from the integer itself: going through a double, as a mask
// formatter would, loses digits above 2^53.
QString Int2Str(qint64 value, bool grouping)
{
    return FormatInteger(value, grouping, QLocale());
}

QString Int2Str(qint32 value, bool grouping)
{
    return FormatInteger(value, grouping, QLocale());
}

} // namespace TextValues

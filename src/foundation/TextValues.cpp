#include "foundation/TextValues.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace TextValues {

namespace {

// The number a field starts with: optional white space, sign, digits, a
// decimal fraction and an exponent; 0 when it starts with none.
double LeadingNumber(const QString& field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && field.at(i).isSpace()) {
        ++i;
    }
    const qsizetype start = i;
    if (i < n && (field.at(i) == u'+' || field.at(i) == u'-')) {
        ++i;
    }
    const auto isDigit = [&](qsizetype k) { return k < n && field.at(k) >= u'0' && field.at(k) <= u'9'; };
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && field.at(i) == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (isDigit(j)) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i < n && (field.at(i) == u'e' || field.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (field.at(j) == u'+' || field.at(j) == u'-')) {
            ++j;
        }
        if (isDigit(j)) {
            while (isDigit(j)) {
                ++j;
            }
            i = j;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(field.mid(start, i - start), &ok);
    return ok ? value : 0.0;
}

// Truncation toward zero that stays defined outside the 64-bit range.
qint64 TruncateToInt64(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (value >= kLimit) {
        return std::numeric_limits<qint64>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(std::trunc(value));
}

} // namespace

QString JoinIntegerArray(const QList<qint64>& list, const QString& delimiter)
{
    QStringList texts;
    texts.reserve(list.size());
    for (qint64 value : list) {
        texts.append(QString::number(value));
    }
    return texts.join(delimiter);
}

QList<qint64> SplitIntegerArray(const QString& text, const QString& delimiter)
{
    QList<qint64> result;
    if (text.isEmpty()) {
        return result;
    }
    // An empty delimiter cannot cut anything: the whole text is one field.
    const QStringList fields = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    result.reserve(fields.size());
    for (const QString& field : fields) {
        result.append(TruncateToInt64(LeadingNumber(field)));
    }
    return result;
}

QString ToEnglish(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString HexPad(const QString& text)
{
    if (text.isEmpty()) {
        return QStringLiteral("00");
    }
    if (text.size() == 1) {
        return QLatin1Char('0') + text;
    }
    return text;
}

qsizetype CodePointCount(const QString& text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) {
            --count;
            ++i; // a low surrogate after this pair starts no new one
        }
    }
    return count;
}

namespace {

// One unit, or a pair, at the place; moves past what it read.
bool StorableUnitAt(const char16_t* units, qsizetype size, qsizetype& i)
{
    const char16_t c = units[i++];
    if (c >= 0x20 && c < 0xD800) {
        return true;
    }
    if (c < 0x20) {
        return c == u'\t';
    }
    if (c >= 0xE000) {
        return c < 0xFFFE;
    }
    if (c < 0xDC00 && i < size && units[i] >= 0xDC00 && units[i] < 0xE000) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

bool HasUnstorableCharacter(const QString& text)
{
    // Four units at a time: every imported text is checked several times.
    // A word whose units are all from U+0020 to U+7FFF needs no closer look:
    // a lane below 0x20 survives the subtraction with its top bit set
    // (borrows mark only lanes above a real one, so "any" stays exact), and
    // a unit from U+8000 up has its own top bit set.
    constexpr quint64 kOnes = 0x0001000100010001ULL;
    constexpr quint64 kHighs = 0x8000800080008000ULL;
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i + 4 <= size) {
        quint64 word = 0;
        std::memcpy(&word, units + i, sizeof word);
        if ((((word - kOnes * 0x20) & ~word) | word) & kHighs) {
            const qsizetype end = i + 4;
            while (i < end) {
                if (!StorableUnitAt(units, size, i)) {
                    return true;
                }
            }
        } else {
            i += 4;
        }
    }
    while (i < size) {
        if (!StorableUnitAt(units, size, i)) {
            return true;
        }
    }
    return false;
}

QString EnsureUTF8Encoding(const QByteArray& bytes, std::optional<TextEncoding> declared)
{
    // A plain value and a flag: GCC at -O3 takes an optional here for
    // maybe-uninitialised.
    bool found = declared && TextEncodings::IsValidData(*declared, bytes);
    TextEncoding encoding = found ? *declared : TextEncoding::UTF8;
    if (!found) {
        const TextEncoding candidates[] = {TextEncoding::UTF8,  TextEncoding::UTF16LE,          TextEncoding::UTF16BE,
                                           TextEncoding::UTF16, TextEncodings::SystemDefault(), TextEncoding::MacRoman};
        for (TextEncoding candidate : candidates) {
            if (TextEncodings::IsValidData(candidate, bytes)) {
                encoding = candidate;
                found = true;
                break;
            }
        }
        if (!found) {
            throw UnsupportedFormatException(QStringLiteral("The text's encoding could not be told."), -1);
        }
    }
    QString text = TextEncodings::Decode(encoding, bytes);
    text.remove(QChar(0));
    return text;
}

QString EnsureUTF8Encoding(const QString& text)
{
    QString result = text;
    result.remove(QChar(0));
    return result;
}

QString DecodingFromURL(const QByteArray& text)
{
    return EnsureUTF8Encoding(QByteArray::fromPercentEncoding(text));
}

QString DecodingFromURL(const QString& text)
{
    return DecodingFromURL(text.toUtf8());
}

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace TextValues

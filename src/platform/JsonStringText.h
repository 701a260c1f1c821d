#pragma once

#include <QChar>
#include <QStringView>

#include <cstring>

// One JSON string written as Qt's JSON writer writes it, so texts made here
// and texts Qt made stay byte for byte the same: short escapes where JSON has
// them, \u00xx for other controls, \uxxxx (lower case) for a surrogate
// without its partner, UTF-8 for the rest.
namespace JsonStringText {

// The most bytes a text of that many UTF-16 units can take, quotes included.
constexpr qsizetype MostBytes(qsizetype units)
{
    return 2 + 6 * units;
}

inline char LowerHexDigit(unsigned value)
{
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

inline char* PutEscape(char* at, char16_t unit)
{
    *at++ = '\\';
    *at++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4) {
        *at++ = LowerHexDigit((unit >> shift) & 0xf);
    }
    return at;
}

// Writes the quoted text at `at`, which has room for MostBytes(text.size());
// returns the end of what was written.
inline char* Put(char* at, QStringView text)
{
    *at++ = '"';
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != '"' && unit != '\\') {
                *at++ = static_cast<char>(unit);
                continue;
            }
            char shortEscape = 0;
            switch (unit) {
            case '"':
                shortEscape = '"';
                break;
            case '\\':
                shortEscape = '\\';
                break;
            case '\b':
                shortEscape = 'b';
                break;
            case '\f':
                shortEscape = 'f';
                break;
            case '\n':
                shortEscape = 'n';
                break;
            case '\r':
                shortEscape = 'r';
                break;
            case '\t':
                shortEscape = 't';
                break;
            default:
                break;
            }
            if (shortEscape) {
                *at++ = '\\';
                *at++ = shortEscape;
            } else {
                at = PutEscape(at, unit);
            }
        } else if (unit < 0x800) {
            *at++ = static_cast<char>(0xc0 | (unit >> 6));
            *at++ = static_cast<char>(0x80 | (unit & 0x3f));
        } else if (!QChar::isSurrogate(unit)) {
            *at++ = static_cast<char>(0xe0 | (unit >> 12));
            *at++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3f));
            *at++ = static_cast<char>(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(unit, text[++i].unicode());
            *at++ = static_cast<char>(0xf0 | (code >> 18));
            *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            *at++ = static_cast<char>(0x80 | (code & 0x3f));
        } else {
            at = PutEscape(at, unit);
        }
    }
    *at++ = '"';
    return at;
}

constexpr quint64 kLaneOnes = 0x0001000100010001ULL; // 1 in each 16-bit lane

// Whether one of four 16-bit lanes is zero. Borrows can mark lanes above a
// real zero only, so the answer for all four stays exact.
inline bool HasZeroLane(quint64 lanes)
{
    return ((lanes - kLaneOnes) & ~lanes & (kLaneOnes * 0x8000)) != 0;
}

// Whether four UTF-16 units, one per 16-bit lane, are all written as one
// byte each (printable ASCII other than the quote and the backslash), or all
// as three (from U+0800 on, no surrogate).
inline bool AllPlainAscii(quint64 units)
{
    // Below 0x80, then at least 0x20: adding 0x60 reaches 0x80 without carrying.
    return (units & (kLaneOnes * 0xFF80)) == 0 && ((units + kLaneOnes * 0x60) & (kLaneOnes * 0x80)) == kLaneOnes * 0x80
           && !HasZeroLane(units ^ (kLaneOnes * '"')) && !HasZeroLane(units ^ (kLaneOnes * '\\'));
}

inline bool AllThreeBytes(quint64 units)
{
    const quint64 top = units & (kLaneOnes * 0xF800);
    return !HasZeroLane(top) && !HasZeroLane(top ^ (kLaneOnes * 0xD800));
}

// The bytes Put writes for the text, quotes included.
inline qsizetype Bytes(QStringView text)
{
    qsizetype bytes = 2;
    const qsizetype size = text.size();
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        // Runs of plain letters four at a time: a preview measures a whole
        // configuration this way.
        while (size - i >= 4) {
            quint64 four = 0;
            std::memcpy(&four, units + i, sizeof four);
            if (AllPlainAscii(four)) {
                bytes += 4;
            } else if (AllThreeBytes(four)) {
                bytes += 12;
            } else {
                break;
            }
            i += 4;
        }
        if (i == size) {
            break;
        }
        const char16_t unit = units[i];
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != '"' && unit != '\\') {
                bytes += 1;
            } else {
                const bool shortEscape = unit == '"' || unit == '\\' || unit == '\b' || unit == '\f' || unit == '\n'
                                         || unit == '\r' || unit == '\t';
                bytes += shortEscape ? 2 : 6;
            }
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (!QChar::isSurrogate(unit)) {
            bytes += 3;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            bytes += 4;
            ++i;
        } else {
            bytes += 6;
        }
    }
    return bytes;
}

} // namespace JsonStringText

#pragma once

#include <QChar>
#include <QStringView>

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

} // namespace JsonStringText

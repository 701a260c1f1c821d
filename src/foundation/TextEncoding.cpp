#include "foundation/TextEncoding.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

#include <QList>

#include <array>
#include <utility>

namespace {

// Mac OS Roman, bytes 0x80 to 0xFF (0x00 to 0x7F are ASCII). Qt has no codec
// for it.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

QString DecodeMacRoman(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte < 0x80 ? QChar(byte) : QChar(kMacRomanHigh[byte - 0x80]));
    }
    return text;
}

QByteArray EncodeMacRoman(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        char out = '?';
        for (std::size_t i = 0; i < kMacRomanHigh.size(); ++i) {
            if (kMacRomanHigh[i] == unit) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(out);
    }
    return bytes;
}

bool LittleEndianFromMark(const QByteArray& bytes, int unit)
{
    const auto b = [&](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (unit == 2 && bytes.size() >= 2) {
        if (b(0) == 0xFF && b(1) == 0xFE) {
            return true;
        }
        if (b(0) == 0xFE && b(1) == 0xFF) {
            return false;
        }
    }
    if (unit == 4 && bytes.size() >= 4) {
        if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0x00 && b(3) == 0x00) {
            return true;
        }
        if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0xFE && b(3) == 0xFF) {
            return false;
        }
    }
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian;
}

bool ValidUtf16(const QByteArray& bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0) {
        return false;
    }
    const auto unitAt = [&](qsizetype i) -> char16_t {
        const auto lo = static_cast<unsigned char>(bytes.at(littleEndian ? i : i + 1));
        const auto hi = static_cast<unsigned char>(bytes.at(littleEndian ? i + 1 : i));
        return static_cast<char16_t>((hi << 8) | lo);
    };
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (unit == 0xFFFE || unit == 0xFFFF) {
            return false;
        }
        if (QChar::isLowSurrogate(unit)) {
            return false;
        }
        if (QChar::isHighSurrogate(unit)) {
            if (i + 2 >= bytes.size() || !QChar::isLowSurrogate(unitAt(i + 2))) {
                return false;
            }
            i += 2;
        }
    }
    return true;
}

bool ValidUtf32(const QByteArray& bytes, bool littleEndian)
{
    if (bytes.size() % 4 != 0) {
        return false;
    }
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        quint32 cp = 0;
        for (int k = 0; k < 4; ++k) {
            const auto byte = static_cast<unsigned char>(bytes.at(i + (littleEndian ? 3 - k : k)));
            cp = (cp << 8) | byte;
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) {
            return false;
        }
    }
    return true;
}

bool ValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

std::optional<QStringConverter::Encoding> QtEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::UTF8: return QStringConverter::Utf8;
    case TextEncoding::UTF16: return QStringConverter::Utf16;
    case TextEncoding::UTF16LE: return QStringConverter::Utf16LE;
    case TextEncoding::UTF16BE: return QStringConverter::Utf16BE;
    case TextEncoding::UTF32: return QStringConverter::Utf32;
    case TextEncoding::UTF32LE: return QStringConverter::Utf32LE;
    case TextEncoding::UTF32BE: return QStringConverter::Utf32BE;
    case TextEncoding::Latin1: return QStringConverter::Latin1;
    case TextEncoding::MacRoman: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

namespace TextEncodings {

TextEncoding SystemDefault()
{
    return TextEncoding::UTF8;
}

bool IsValidData(TextEncoding encoding, const QByteArray& bytes)
{
    switch (encoding) {
    case TextEncoding::UTF8: return ValidUtf8(bytes);
    case TextEncoding::UTF16: return ValidUtf16(bytes, LittleEndianFromMark(bytes, 2));
    case TextEncoding::UTF16LE: return ValidUtf16(bytes, true);
    case TextEncoding::UTF16BE: return ValidUtf16(bytes, false);
    case TextEncoding::UTF32: return ValidUtf32(bytes, LittleEndianFromMark(bytes, 4));
    case TextEncoding::UTF32LE: return ValidUtf32(bytes, true);
    case TextEncoding::UTF32BE: return ValidUtf32(bytes, false);
    case TextEncoding::Latin1:
    case TextEncoding::MacRoman: return true;
    }
    return false;
}

QString Decode(TextEncoding encoding, const QByteArray& bytes)
{
    if (encoding == TextEncoding::MacRoman) {
        return DecodeMacRoman(bytes);
    }
    // Stateless, so a cut-off last character is replaced rather than dropped.
    QStringDecoder decoder(*QtEncoding(encoding), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray Encode(TextEncoding encoding, const QString& text)
{
    if (encoding == TextEncoding::MacRoman) {
        return EncodeMacRoman(text);
    }
    if (encoding == TextEncoding::Latin1) {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (QChar ch : text) {
            bytes.append(ch.unicode() < 0x100 ? static_cast<char>(ch.unicode()) : '?');
        }
        return bytes;
    }
    QStringEncoder encoder(*QtEncoding(encoding), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QString InternetName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::UTF8: return QStringLiteral("UTF-8");
    case TextEncoding::UTF16: return QStringLiteral("UTF-16");
    case TextEncoding::UTF16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::UTF16BE: return QStringLiteral("UTF-16BE");
    case TextEncoding::UTF32: return QStringLiteral("UTF-32");
    case TextEncoding::UTF32LE: return QStringLiteral("UTF-32LE");
    case TextEncoding::UTF32BE: return QStringLiteral("UTF-32BE");
    case TextEncoding::Latin1: return QStringLiteral("ISO-8859-1");
    case TextEncoding::MacRoman: return QStringLiteral("macintosh");
    }
    return QString();
}

std::optional<TextEncoding> FromInternetName(const QString& name)
{
    const QString key = name.trimmed().toLower();
    static const QList<std::pair<QString, TextEncoding>> kNames = {
        {QStringLiteral("utf-8"), TextEncoding::UTF8},        {QStringLiteral("utf8"), TextEncoding::UTF8},
        {QStringLiteral("utf-16"), TextEncoding::UTF16},      {QStringLiteral("utf-16le"), TextEncoding::UTF16LE},
        {QStringLiteral("utf-16be"), TextEncoding::UTF16BE},  {QStringLiteral("utf-32"), TextEncoding::UTF32},
        {QStringLiteral("utf-32le"), TextEncoding::UTF32LE},  {QStringLiteral("utf-32be"), TextEncoding::UTF32BE},
        {QStringLiteral("iso-8859-1"), TextEncoding::Latin1}, {QStringLiteral("latin1"), TextEncoding::Latin1},
        {QStringLiteral("macintosh"), TextEncoding::MacRoman},
        {QStringLiteral("macroman"), TextEncoding::MacRoman}, {QStringLiteral("x-mac-roman"), TextEncoding::MacRoman},
    };
    for (const auto& [alias, encoding] : kNames) {
        if (alias == key) {
            return encoding;
        }
    }
    return std::nullopt;
}

} // namespace TextEncodings

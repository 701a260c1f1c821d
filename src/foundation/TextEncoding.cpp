/*
 * Converts between bytes and text, checks whether bytes are well formed, and maps encodings to and
 * from internet names. Conversion uses Qt's converters, chosen through QtEncoding except for Mac
 * Roman, which is requested by codec name. UTF-16 and UTF-32 are validated by hand on the bytes,
 * the forms without a fixed byte order first settling one from the mark; UTF-8 validation is left
 * to Qt's decoder. No converter outlives a call, so each input is treated as complete.
 */
#include "foundation/TextEncoding.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

#include <QList>

#include <utility>

namespace {

// Qt has no Mac OS Roman of its own; its ICU codecs know it by this name.
constexpr const char* kMacRomanCodec = "macintosh";

// The unit is the code unit's size in bytes, 2 or 4, and decides which mark is looked for: FF FE
// alone marks UTF-16, but it also begins the UTF-32 mark FF FE 00 00. Input too short for a mark
// takes the processor's order.
bool LittleEndianFromMark(const QByteArray& bytes, int unit)
{
    // A plain char may be signed, and 0xFF would then compare as -1.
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
    // Joins two bytes into one unit: 41 00 is 0x0041 in little-endian order and 0x4100 in
    // big-endian. The index must be even and below the size, which the length check above makes
    // sufficient.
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
        // A low surrogate met here has no partner before it, because the second half of a good
        // pair is skipped below.
        if (QChar::isLowSurrogate(unit)) {
            return false;
        }
        if (QChar::isHighSurrogate(unit)) {
            // The bound is tested first, so a high surrogate in the last unit fails without
            // reading past the end.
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
            // Bytes are taken from the most significant down, so little-endian order starts at
            // offset 3: 41 00 00 00 builds up to 0x41.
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
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back for a following call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Qt's decode returns a deferred result, and the conversion to QString is what runs it.
    // Without this variable hasError would have nothing to report.
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

std::optional<QStringConverter::Encoding> QtEncoding(TextEncoding encoding)
{
    // clang-format off
    switch (encoding) {
    case TextEncoding::UTF8: return QStringConverter::Utf8;
    case TextEncoding::UTF16: return QStringConverter::Utf16;
    case TextEncoding::UTF16LE: return QStringConverter::Utf16LE;
    case TextEncoding::UTF16BE: return QStringConverter::Utf16BE;
    case TextEncoding::UTF32: return QStringConverter::Utf32;
    case TextEncoding::UTF32LE: return QStringConverter::Utf32LE;
    case TextEncoding::UTF32BE: return QStringConverter::Utf32BE;
    case TextEncoding::Latin1: return QStringConverter::Latin1;
    // No value here tells that the codec must be opened by name; Decode and Encode branch on Mac
    // Roman before they dereference the result.
    case TextEncoding::MacRoman: return std::nullopt;
    }
    // clang-format on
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
    // clang-format off
    switch (encoding) {
    case TextEncoding::UTF8: return ValidUtf8(bytes);
    // The mark stays in the checked bytes: read in its own order it is U+FEFF, which passes.
    case TextEncoding::UTF16: return ValidUtf16(bytes, LittleEndianFromMark(bytes, 2));
    case TextEncoding::UTF16LE: return ValidUtf16(bytes, true);
    case TextEncoding::UTF16BE: return ValidUtf16(bytes, false);
    case TextEncoding::UTF32: return ValidUtf32(bytes, LittleEndianFromMark(bytes, 4));
    case TextEncoding::UTF32LE: return ValidUtf32(bytes, true);
    case TextEncoding::UTF32BE: return ValidUtf32(bytes, false);
    case TextEncoding::Latin1:
    case TextEncoding::MacRoman: return true;
    }
    // clang-format on
    return false;
}

QString Decode(TextEncoding encoding, const QByteArray& bytes)
{
    // Stateless, so a cut-off last character is replaced rather than dropped.
    if (encoding == TextEncoding::MacRoman) {
        QStringDecoder decoder(kMacRomanCodec, QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    QStringDecoder decoder(*QtEncoding(encoding), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray Encode(TextEncoding encoding, const QString& text)
{
    // A character the encoding lacks becomes "?".
    if (encoding == TextEncoding::MacRoman) {
        QStringEncoder encoder(kMacRomanCodec, QStringConverter::Flag::Stateless);
        return encoder.encode(text);
    }
    // Without the WriteBom flag Qt writes no byte-order mark, for the plain UTF-16 and UTF-32
    // forms as well.
    QStringEncoder encoder(*QtEncoding(encoding), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Each name given here also stands, lower-cased, in the list of FromInternetName, so a name can be
// read back. A new encoding needs an entry in both.
QString InternetName(TextEncoding encoding)
{
    // clang-format off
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
    // clang-format on
    return QString();
}

std::optional<TextEncoding> FromInternetName(const QString& name)
{
    // Aliases in the list must be lower case to match this key: " UTF-8 " is looked up as "utf-8".
    const QString key = name.trimmed().toLower();
    static const QList<std::pair<QString, TextEncoding>> kNames = {
        {QStringLiteral("utf-8"), TextEncoding::UTF8},           {QStringLiteral("utf8"), TextEncoding::UTF8},
        {QStringLiteral("utf-16"), TextEncoding::UTF16},         {QStringLiteral("utf-16le"), TextEncoding::UTF16LE},
        {QStringLiteral("utf-16be"), TextEncoding::UTF16BE},     {QStringLiteral("utf-32"), TextEncoding::UTF32},
        {QStringLiteral("utf-32le"), TextEncoding::UTF32LE},     {QStringLiteral("utf-32be"), TextEncoding::UTF32BE},
        {QStringLiteral("iso-8859-1"), TextEncoding::Latin1},    {QStringLiteral("latin1"), TextEncoding::Latin1},
        {QStringLiteral("macintosh"), TextEncoding::MacRoman},   {QStringLiteral("macroman"), TextEncoding::MacRoman},
        {QStringLiteral("x-mac-roman"), TextEncoding::MacRoman},
    };
    for (const auto& [alias, encoding] : kNames) {
        if (alias == key) {
            return encoding;
        }
    }
    return std::nullopt;
}

} // namespace TextEncodings

#include "files/FileItemEncoding.h"

#include "core/DebugLog.h"
#include "core/UserMessage.h"

#include "platform/SmallFile.h"

#include <QBuffer>
#include <QIODevice>

namespace FileItems {

namespace {

constexpr qint64 kGuessBytes = 256;
// Texts the program reads are small; a larger file is refused rather than
// held in memory several times over.
constexpr qint64 kMaxTextBytes = 64 * 1024 * 1024;
constexpr qint64 kGuessMinimum = 8;

// The next byte (0 to 255), or -1 at the end of the stream.
int NextByte(QIODevice* stream)
{
    char byte = 0;
    return stream->getChar(&byte) ? static_cast<unsigned char>(byte) : -1;
}

std::optional<TextEncoding> GuessUTF16(QIODevice* stream)
{
    const qint64 n = std::min(stream->size(), kGuessBytes);
    if (n < kGuessMinimum) {
        return std::nullopt;
    }
    stream->seek(0);
    qint64 evenZeros = 0;
    qint64 oddZeros = 0;
    for (qint64 offset = 0; offset < n; ++offset) {
        if (NextByte(stream) == 0) {
            (offset % 2 == 0 ? evenZeros : oddZeros) += 1;
        }
    }
    stream->seek(0);
    const qint64 half = n / 2;
    const qint64 threshold = (3 * half) / 4;
    const qint64 limit = half / 8;
    if (evenZeros >= threshold && oddZeros <= limit) {
        return TextEncoding::UTF16BE;
    }
    if (oddZeros >= threshold && evenZeros <= limit) {
        return TextEncoding::UTF16LE;
    }
    return std::nullopt;
}

QString JoinFailure(const QString& second)
{
    return QStringLiteral("The chosen file cannot be read.") + QStringLiteral("\n\n") + second;
}

void ReportFailure(const QString& text, bool showErrors)
{
    DebugLogging::LogDebugLine(text);
    if (showErrors) {
        UserMessage::Show(text);
    }
}

bool IsAsciiCompatible(TextEncoding encoding)
{
    return encoding == TextEncoding::UTF8 || encoding == TextEncoding::Latin1 || encoding == TextEncoding::MacRoman;
}

// CR LF and lone CRs become LF. Eight-bit texts are changed byte for byte so
// that no byte is lost; wider encodings through their characters.
QByteArray NormalizedLineEndings(const QByteArray& bytes, TextEncoding encoding)
{
    if (IsAsciiCompatible(encoding)) {
        QByteArray normalized = bytes;
        normalized.replace("\r\n", "\n");
        normalized.replace('\r', '\n');
        return normalized;
    }
    QString characters = TextEncodings::Decode(encoding, bytes);
    characters.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    characters.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return TextEncodings::Encode(encoding, characters);
}

} // namespace

std::optional<TextEncoding> ReadEncodingBits(QIODevice* stream)
{
    if (!stream) {
        return std::nullopt;
    }
    stream->seek(0);
    const int b0 = NextByte(stream);
    const int b1 = NextByte(stream);
    const int b2 = NextByte(stream);
    const int b3 = NextByte(stream);
    stream->seek(0);
    if (b0 == 0xFF && b1 == 0xFE && b2 == 0x00 && b3 == 0x00) {
        stream->seek(4);
        return TextEncoding::UTF32LE;
    }
    if (b0 == 0x00 && b1 == 0x00 && b2 == 0xFE && b3 == 0xFF) {
        stream->seek(4);
        return TextEncoding::UTF32BE;
    }
    if (b0 == 0xFF && b1 == 0xFE) {
        stream->seek(2);
        return TextEncoding::UTF16LE;
    }
    if (b0 == 0xFE && b1 == 0xFF) {
        stream->seek(2);
        return TextEncoding::UTF16BE;
    }
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) {
        stream->seek(3);
        return TextEncoding::UTF8;
    }
    return GuessUTF16(stream);
}

EncodedText ReadRemainder(QIODevice* stream, std::optional<TextEncoding> encoding)
{
    EncodedText text;
    // readAll rather than the reported size: some files (those of /proc)
    // report no size yet have content.
    if (stream) {
        text.Bytes = stream->readAll();
    }
    text.Encoding = encoding;
    return text;
}

TextEncoding DetectTextEncoding(const QByteArray& bytes, std::optional<TextEncoding> found)
{
    if (found) {
        return *found;
    }
    if (bytes.isEmpty() || TextEncodings::IsValidData(TextEncoding::UTF8, bytes)) {
        return TextEncoding::UTF8;
    }
    // The system's default is UTF-8 here, which these bytes are not; reading
    // them as Latin-1 keeps every byte instead of losing it to U+FFFD.
    const TextEncoding fallback = TextEncodings::SystemDefault();
    if (TextEncodings::IsValidData(fallback, bytes)) {
        return fallback;
    }
    return TextEncoding::Latin1;
}

QByteArray ByteOrderMark(std::optional<TextEncoding> encoding)
{
    if (!encoding) {
        return {};
    }
    switch (*encoding) {
    case TextEncoding::UTF16BE:
        return QByteArray("\xFE\xFF", 2);
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16:
        return QByteArray("\xFF\xFE", 2);
    case TextEncoding::UTF32BE:
        return QByteArray("\x00\x00\xFE\xFF", 4);
    case TextEncoding::UTF32LE:
        return QByteArray("\xFF\xFE\x00\x00", 4);
    default:
        return {};
    }
}

void WriteEncodingBits(QIODevice* stream, const EncodedText& text)
{
    if (!stream) {
        return;
    }
    const QByteArray mark = ByteOrderMark(text.Encoding);
    for (char byte : mark) {
        stream->putChar(byte);
    }
}

bool ReadContentsDecoded(const QFileInfo& file, EncodedText& text, std::optional<TextEncoding> encoding,
                         bool showErrors, bool normalizeLineEndings, bool convertToUTF8, bool rawBytes)
{
    text = EncodedText();
    QFileInfo item = file;
    item.refresh();
    // Only regular files: opening a FIFO or a device could block for ever.
    if (item.filePath().isEmpty() || !item.exists() || !item.isReadable() || !item.isFile()) {
        ReportFailure(JoinFailure(QStringLiteral("The file could not be read: it was not found or is not readable.")),
                      showErrors);
        return false;
    }

    // Opened without blocking all the same: a pipe swapped in after the check
    // is refused, not waited on.
    const Platform::SmallFile read = Platform::ReadSmallFile(item.filePath(), kMaxTextBytes);
    if (read.Result != Platform::SmallFile::Outcome::Read) {
        DebugLogging::LogDebugLine(
            QStringLiteral("Vantrel could not read ")
            + (read.Error.isEmpty() ? item.filePath() + QStringLiteral(": it is gone") : read.Error));
        ReportFailure(JoinFailure(QStringLiteral("Please ensure you have adequate permissions to access this file.")),
                      showErrors);
        return false;
    }
    QByteArray bytes = read.Bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    std::optional<TextEncoding> mark;
    if (!rawBytes) {
        mark = ReadEncodingBits(&stream);
    }
    const EncodedText contents = ReadRemainder(&stream, std::nullopt);

    if (rawBytes) {
        text.Bytes = contents.Bytes;
        return true;
    }
    TextEncoding chosen = encoding ? *encoding : DetectTextEncoding(contents.Bytes, mark);
    bytes = contents.Bytes;
    if (convertToUTF8 && chosen != TextEncoding::UTF8) {
        bytes = TextEncodings::Encode(TextEncoding::UTF8, TextEncodings::Decode(chosen, bytes));
        chosen = TextEncoding::UTF8;
    }
    if (normalizeLineEndings) {
        bytes = NormalizedLineEndings(bytes, chosen);
    }
    text.Bytes = bytes;
    text.Encoding = chosen;
    return true;
}

bool ReadContentsDecoded(const QFileInfo& file, QString& text, std::optional<TextEncoding> encoding, bool showErrors,
                         bool normalizeLineEndings)
{
    text.clear();
    EncodedText contents;
    if (!ReadContentsDecoded(file, contents, encoding, showErrors, normalizeLineEndings, true, false)) {
        return false;
    }
    text = contents.ToString();
    return true;
}

} // namespace FileItems

#pragma once

#include "files/EncodedText.h"

#include <QFileInfo>

#include <optional>

class QIODevice;

// Helpers on file items. This header: reading text files of unknown encoding
// and writing byte-order marks.
namespace FileItems {

// Reads the whole file. Unless rawBytes, a byte-order mark names the encoding
// and is skipped; else the given encoding is used, else it is detected. The
// text can then be converted to UTF-8 and its line endings made "\n". False,
// with an empty text, when the file cannot be read: the reason goes to the
// debug log and, with showErrors on the main thread, to a message box.
bool ReadContentsDecoded(const QFileInfo& file, EncodedText& text, std::optional<TextEncoding> encoding,
                         bool showErrors, bool normalizeLineEndings, bool convertToUTF8, bool rawBytes);

// The same, handing back the characters.
bool ReadContentsDecoded(const QFileInfo& file, QString& text, std::optional<TextEncoding> encoding, bool showErrors,
                         bool normalizeLineEndings);

// The encoding a byte-order mark names, or UTF-16 guessed from the zero bytes
// of the first 256; none otherwise. The stream is left after a recognised
// mark, else at its start.
std::optional<TextEncoding> ReadEncodingBits(QIODevice* stream);

// The bytes from the current position to the end, with the encoding declared.
EncodedText ReadRemainder(QIODevice* stream, std::optional<TextEncoding> encoding);

// The encoding already found; else UTF-8 for empty or valid UTF-8 bytes;
// else the system's default encoding when it accepts the bytes, else Latin-1.
TextEncoding DetectTextEncoding(const QByteArray& bytes, std::optional<TextEncoding> found);

// Writes the byte-order mark of the text's encoding at the stream's position;
// none for UTF-8 or a text without encoding.
void WriteEncodingBits(QIODevice* stream, const EncodedText& text);

// The mark WriteEncodingBits writes.
QByteArray ByteOrderMark(std::optional<TextEncoding> encoding);

} // namespace FileItems

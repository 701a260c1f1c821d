#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// An encoding that bytes can be declared in. Declaring one changes no byte;
// Decode reads the bytes as characters and Encode writes characters as bytes.
enum class TextEncoding {
    UTF8,
    UTF16, // byte order from a leading mark, else the processor's (little-endian)
    UTF16LE,
    UTF16BE,
    UTF32, // byte order from a leading mark, else the processor's (little-endian)
    UTF32LE,
    UTF32BE,
    Latin1,
    MacRoman,
};

namespace TextEncodings {

// The system's default encoding. Qt reads the local eight-bit encoding as
// UTF-8 on Linux, so that is what this is here.
TextEncoding SystemDefault();

// Whether the bytes decode in the encoding without error. Single-byte
// encodings accept every byte. UTF-16 and UTF-32 reject a length that is no
// multiple of the unit, unpaired surrogates and the swapped mark U+FFFE (with
// U+FFFF), which is how bytes in the other byte order show.
bool IsValidData(TextEncoding encoding, const QByteArray& bytes);

// The characters of the bytes. A leading byte-order mark belongs to the
// encoding, not to the text, and is dropped; malformed input gives U+FFFD.
QString Decode(TextEncoding encoding, const QByteArray& bytes);

// The bytes of the text, without a byte-order mark. Characters that the
// encoding cannot hold become "?".
QByteArray Encode(TextEncoding encoding, const QString& text);

// The encoding's internet name ("UTF-8", "UTF-16LE", "macintosh", ...).
QString InternetName(TextEncoding encoding);

// The encoding of an internet name or common alias, ignoring letter case;
// nothing for a name this program does not read.
std::optional<TextEncoding> FromInternetName(const QString& name);

} // namespace TextEncodings

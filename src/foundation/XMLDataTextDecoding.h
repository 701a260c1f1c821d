#pragma once

#include <QString>

// The decoders the XML view and the typed XML conversion share.
namespace XMLDataTextDecoding {

// Percent-decoded bytes, one character per byte (toLatin1() gives them back).
QString URLDecodedRaw(const QString& text);
// Percent-decoded and read as text.
QString URLDecodedText(const QString& text);
// Percent-encoded UTF-8; letters, digits and "-._~" stay plain.
QString URLEncoded(const QString& text);
// HTML character references (named and numeric) replaced by their characters;
// unknown ones stay as they are.
QString HTMLDecoded(const QString& text);

} // namespace XMLDataTextDecoding

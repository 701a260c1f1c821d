#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Pictures given as bytes (a chosen file, a stored icon), read header first:
// their kind and size come without decoding a pixel, and decoding runs
// under a memory limit, so a crafted file cannot take the memory its header
// hides.
namespace IconImageDecoder {

struct Header {
    // The kind the decoder found in the bytes ("png", "jpeg", "gif",
    // "tiff", "icns" and others); empty when no decoder takes them.
    QByteArray Format;
    // The kind is one of the allowed ones and its decoder takes the bytes.
    bool Inspectable = false;
    // Pixel size of the first picture as its header states it; invalid when
    // the decoder cannot tell it.
    QSize Size;
};

// Only a kind on the allowed list is handed to its decoder for the size:
// some decoders (SVG) parse the whole document to answer.
Header Inspect(const QByteArray& bytes, const QList<QByteArray>& allowedFormats);

// The first picture upright (its stored orientation applied), its longer
// side at most maxSide pixels; null when it cannot be decoded.
QImage DecodeThumbnail(const QByteArray& bytes, int maxSide);

} // namespace IconImageDecoder

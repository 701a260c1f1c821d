#pragma once

#include "foundation/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A text as bytes together with the encoding they are in; no encoding when it
// is not known. Declaring an encoding changes no byte.
struct EncodedText {
    QByteArray Bytes;
    std::optional<TextEncoding> Encoding;

    // UTF-8 bytes of the characters.
    static EncodedText FromString(const QString& text);

    // The characters: the bytes read in their encoding, or made UTF-8 when
    // the encoding is not known.
    QString ToString() const;
};

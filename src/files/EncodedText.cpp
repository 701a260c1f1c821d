#include "files/EncodedText.h"

#include "foundation/TextValues.h"

EncodedText EncodedText::FromString(const QString& text)
{
    return {text.toUtf8(), TextEncoding::UTF8};
}

QString EncodedText::ToString() const
{
    if (Encoding) {
        return TextEncodings::Decode(*Encoding, Bytes);
    }
    return TextValues::EnsureUTF8Encoding(Bytes);
}

#include "files/EncodedText.h"

#include "foundation/UniversalExtension.h"

EncodedText EncodedText::FromString(const QString& text)
{
    return {text.toUtf8(), TextEncoding::UTF8};
}

QString EncodedText::ToString() const
{
    if (Encoding) {
        return TextEncodings::Decode(*Encoding, Bytes);
    }
    return UniversalExtension::EnsureUTF8Encoding(Bytes);
}

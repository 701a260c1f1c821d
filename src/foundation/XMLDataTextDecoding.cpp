#include "foundation/XMLDataTextDecoding.h"

#include "foundation/UniversalExtension.h"

#include <QByteArray>

namespace XMLDataTextDecoding {

QString URLDecodedRaw(const QString& text)
{
    return QString::fromLatin1(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString URLDecodedText(const QString& text)
{
    return UniversalExtension::DecodingFromURL(text);
}

QString URLEncoded(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

} // namespace XMLDataTextDecoding

#include "files/XMLExtension.h"

#include "foundation/NilObjectException.h"
#include "foundation/XMLDataTextDecoding.h"

namespace XMLExtension {

void SetString(XMLNode node, const QString& name, const QString& value, bool urlEncode)
{
    const XMLNode document = node.OwnerDocument();
    if (document.IsNull()) {
        throw NilObjectException(QStringLiteral("The XML node belongs to no document."));
    }
    XMLNode element = document.CreateElement(name);
    element.AppendChild(document.CreateTextNode(urlEncode ? XMLDataTextDecoding::URLEncoded(value) : value));
    node.AppendChild(element);
}

void SetString(XMLNode node, const QString& name, const QByteArray& value, bool urlEncode)
{
    SetString(node, name, urlEncode ? QString::fromLatin1(value.toPercentEncoding()) : QString::fromUtf8(value), false);
}

} // namespace XMLExtension

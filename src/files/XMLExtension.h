#pragma once

#include "foundation/XMLDataNode.h"

#include <QByteArray>
#include <QString>

// The one-element writer that the file reference builds its XML form with.
// Stateless.
namespace XMLExtension {

// Appends an element named name (as given) holding the value, percent-encoded
// when urlEncode is set. The node must belong to a document: a document node
// itself raises NilObjectException.
void SetString(XMLNode node, const QString& name, const QString& value, bool urlEncode);
// The same for bytes: each byte percent-encoded as it is (urlEncode), or the
// bytes read as UTF-8 text.
void SetString(XMLNode node, const QString& name, const QByteArray& value, bool urlEncode);

} // namespace XMLExtension

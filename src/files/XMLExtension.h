#pragma once

#include "foundation/XMLDataNode.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Dictionaries as XML in which every value names its kind, and back; nested
// dictionaries and arrays to any depth. Also the one-element writer that the
// file reference builds its XML form with. Stateless.
namespace XMLExtension {

// The typed XML text: a "root" element with "datatype" "Dictionary" and one
// child element per entry. Nothing gives the empty text. A value without a
// typed form (bytes, any other object) raises RuntimeException
// "A value of this kind cannot be written as XML.".
QString AsXMLString(const std::optional<QVariantMap>& dictionary);

// The dictionary the typed XML text holds; nothing for an empty text or one
// that is not XML (that error is written to the debug log).
std::optional<QVariantMap> AsDictionaryFromXMLString(const QString& text);

// Appends the element of one value (none for a null value) to the parent.
void ToXMLString_ProcessDataType(XMLNode parent, const QString& name, const QVariant& value);

// The value one typed element holds.
QVariant FromXML_ParseNode(const XMLNode& element);

// A usable element name: trimmed, "_" when empty, each space as "_r", and "_"
// before a name that is a number or begins with a digit.
QString SanitizeXMLKey(const QString& name);

// The items of an array value, one variant each in index order; empty for a
// value that holds no array or an array of an unsupported element kind.
QVariantList VariantArrayFromAnyArray(const QVariant& value);

// Appends an element named name (as given) holding the value, percent-encoded
// when urlEncode is set. The node must belong to a document: a document node
// itself raises NilObjectException.
void SetString(XMLNode node, const QString& name, const QString& value, bool urlEncode);
// The same for bytes: each byte percent-encoded as it is (urlEncode), or the
// bytes read as UTF-8 text.
void SetString(XMLNode node, const QString& name, const QByteArray& value, bool urlEncode);

} // namespace XMLExtension

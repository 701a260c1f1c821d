/*
 * Parses XML text or files into a view of the root element and reads typed values from it. The
 * single-value getters share one path: GetVariable picks the first node that matches, NodeValue
 * takes its text and a found flag, and the getter converts the text or gives the default. The
 * CreateFrom functions wrap the Parse functions and log the error sentence instead of returning
 * it. GetArray and GetRawStrings collect many values and differ in how they treat empty elements.
 */
#include "files/XMLData.h"

#include "core/DebugLog.h"
#include "foundation/SystemQueries.h"
#include "foundation/TextConversions.h"
#include "foundation/XMLDataTextDecoding.h"

#include <cmath>

namespace {

// The value is returned in either case; after a failed parse it is the empty view, so callers need
// no special path.
XMLData Logged(const UserResult<XMLData>& parsed)
{
    if (parsed.Error) {
        DebugLogging::LogDebugLine(parsed.Error->Sentence);
    }
    return parsed.Value;
}

// The value a found node gives: an attribute's value, or an element's first
// child's content. Elements without children count as not found.
QString NodeValue(const XMLNode& node, bool& found)
{
    found = false;
    switch (node.Type()) {
    // An attribute counts as found even when its value is empty, so the getter converts the empty
    // text and does not use the default.
    case XMLNode::Kind::Attribute:
        found = true;
        return node.Value();
    case XMLNode::Kind::Element:
        if (node.ChildCount() == 0) {
            return QString();
        }
        found = true;
        // Only the first child is read; content after it, such as text behind a nested element, is
        // left out.
        return node.FirstChild().Value();
    default:
        return QString();
    }
}

// The root element; a comment or an instruction such as <?xml-stylesheet?>
// may come before it.
XMLNode DocumentElement(const XMLNode& document)
{
    for (int i = 0; i < document.ChildCount(); ++i) {
        if (document.Child(i).IsElement()) {
            return document.Child(i);
        }
    }
    // Without an element the null node makes an empty view, the same as for empty text.
    return {};
}

} // namespace

XMLData::XMLData(const XMLNode& node)
    : mNode(node)
{
}

XMLData XMLData::CreateFromString(const QString& text)
{
    return Logged(ParseString(text));
}

XMLData XMLData::CreateFromFile(const QFileInfo& file)
{
    return Logged(ParseFile(file));
}

// The empty text is answered before the parser sees it, so a value that was not set causes no
// error sentence. Only an XMLException is turned into a failed result; other exceptions pass
// through.
UserResult<XMLData> XMLData::ParseString(const QString& text)
{
    if (text.isEmpty()) {
        return XMLData();
    }
    XMLNode document;
    try {
        document = XMLNode::ParseDocument(text);
    } catch (const XMLException& error) {
        return UserResult<XMLData>::Failed(
            XMLData(),
            QStringLiteral("The string could not be parsed as XML.\n\nDefaults will be used if applicable.\n\n"
                           "Error Code: %1")
                .arg(error.ErrorNumber()));
    }
    return XMLData(DocumentElement(document));
}

// An empty path or a missing file is an ordinary case and carries no error, unlike a file that
// exists but cannot be parsed.
UserResult<XMLData> XMLData::ParseFile(const QFileInfo& file)
{
    if (file.filePath().isEmpty() || !file.exists()) {
        return XMLData();
    }
    XMLNode document;
    try {
        document = XMLNode::ParseDocumentFile(file.filePath());
    } catch (const XMLException& error) {
        return UserResult<XMLData>::Failed(
            XMLData(),
            QStringLiteral("The file \"%1\" could not be read.\n\nThe current user may not have permissions to "
                           "read this file, or the XML syntax could be invalid. Defaults will be used if "
                           "applicable.\n\nError Code:%2")
                .arg(file.fileName())
                .arg(error.ErrorNumber()));
    }
    return XMLData(DocumentElement(document));
}

// The found flag is what separates a missing value from an empty one; an empty QString alone does
// not tell. Later matches of the same name are ignored.
QString XMLData::GetVariable(const QString& name, bool& found) const
{
    found = false;
    if (mNode.IsNull()) {
        return QString();
    }
    const QList<XMLNode> nodes = mNode.XQL(name);
    if (nodes.isEmpty()) {
        return QString();
    }
    return NodeValue(nodes.first(), found);
}

QString XMLData::GetRawString(const QString& name, const QString& defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    return found ? value : defaultValue;
}

// The default covers a missing value only. Once a node is found, its text goes to the conversion,
// whatever it holds.
qint64 XMLData::GetInteger(const QString& name, qint64 defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    return found ? TextConversions::ValInteger(value) : defaultValue;
}

double XMLData::GetDouble(const QString& name, double defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    return found ? TextConversions::Val(value) : defaultValue;
}

bool XMLData::GetBoolean(const QString& name, bool defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    return found ? SystemQueries::CBool(value) : defaultValue;
}

QString XMLData::GetURLDecodedString(const QString& name, const QString& defaultValue, bool raw) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    if (!found) {
        return defaultValue;
    }
    return raw ? XMLDataTextDecoding::URLDecodedRaw(value) : XMLDataTextDecoding::URLDecodedText(value);
}

QColor XMLData::GetColor(const QString& name, const QColor& defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    if (!found) {
        return defaultValue;
    }
    // Unlike the number getters, this one also gives the default when the text is there but is no
    // colour.
    return TextConversions::ColorFromText(value).value_or(defaultValue);
}

QDateTime XMLData::GetDate(const QString& name, const QDateTime& defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    if (!found) {
        return defaultValue;
    }
    const double seconds = TextConversions::Val(value);
    // The stored number counts seconds since the start of 1970 UTC and may have a fraction: "1.5"
    // gives 1500 milliseconds. It is rounded because a product can land just below a whole number:
    // 1.001 times 1000 gives slightly less than 1001, and cutting would lose a millisecond.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)));
}

QString XMLData::GetHTMLDecodedString(const QString& name, const QString& defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    return found ? XMLDataTextDecoding::HTMLDecoded(value) : defaultValue;
}

QFileInfo XMLData::GetFile(const QString& name, const QFileInfo& defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    if (!found) {
        return defaultValue;
    }
    // The reference is a local step here and only the file is passed on. A caller who needs the
    // reference itself, to keep or store it, uses GetSmartFile.
    const FileReference::Ptr reference = FileReference::Create(XMLDataTextDecoding::URLDecodedText(value));
    return reference ? reference->GetFile() : QFileInfo();
}

FileReference::Ptr XMLData::GetSmartFile(const QString& name, const FileReference::Ptr& defaultValue) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    if (!found) {
        return defaultValue;
    }
    return FileReference::Create(XMLDataTextDecoding::URLDecodedText(value));
}

// GetArray and GetXMLData build on this, so an empty name means the view's own node for them too.
XMLNode XMLData::GetNode(const QString& name) const
{
    if (mNode.IsNull()) {
        return XMLNode();
    }
    if (name.isEmpty()) {
        return mNode;
    }
    const QList<XMLNode> nodes = mNode.XQL(name);
    return nodes.isEmpty() ? XMLNode() : nodes.first();
}

// Tells whether a node is there, not whether it has content: for "<a/>" this is true, while
// GetRawString still gives its default.
bool XMLData::HasValue(const QString& name) const
{
    return !mNode.IsNull() && !mNode.XQL(name).isEmpty();
}

QStringList XMLData::GetRawStrings(const QString& name) const
{
    QStringList values;
    if (mNode.IsNull()) {
        return values;
    }
    for (const XMLNode& node : mNode.XQL(name)) {
        bool found = false;
        const QString value = NodeValue(node, found);
        // Elements without children are left out, so the list can be shorter than the number of
        // nodes: "<i>a</i><i/><i>b</i>" gives two texts here. GetArray keeps the empty one and
        // gives three.
        if (found) {
            values.append(value);
        }
    }
    return values;
}

QStringList XMLData::GetArray(const QString& containerName, const QString& itemName, bool decode, bool raw) const
{
    QStringList values;
    const XMLNode container = GetNode(containerName);
    if (container.IsNull()) {
        return values;
    }
    const int count = container.ChildCount();
    for (int i = 0; i < count; ++i) {
        const XMLNode child = container.Child(i);
        // Only direct children are compared, so items nested deeper in the container are not
        // collected.
        if (!child.IsElement() || child.Name().compare(itemName, Qt::CaseInsensitive) != 0) {
            continue;
        }
        QString value = child.ChildCount() > 0 ? child.FirstChild().Value() : QString();
        // The raw choice matters only together with decode; without decode the text stays as
        // stored.
        if (decode) {
            value = raw ? XMLDataTextDecoding::URLDecodedRaw(value) : XMLDataTextDecoding::URLDecodedText(value);
        }
        values.append(value);
    }
    return values;
}

QString XMLData::GetAttribute(const QString& attributeName, const QString& defaultValue) const
{
    if (mNode.IsNull() || !mNode.IsElement()) {
        return defaultValue;
    }
    const QString value = mNode.GetAttribute(attributeName);
    // An empty attribute cannot be told from a missing one here, so both give the default.
    // GetRawString with "@name" does keep an empty value.
    return value.isEmpty() ? defaultValue : value;
}

QString XMLData::GetElementName() const
{
    return mNode.IsNull() ? QString() : mNode.Name();
}

QString XMLData::ToString() const
{
    return mNode.IsNull() ? QString() : mNode.ToString();
}

XMLData XMLData::GetXMLData(const QString& name) const
{
    return XMLData(GetNode(name));
}

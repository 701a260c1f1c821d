#include "files/XMLData.h"

#include "core/DebugLog.h"
#include "foundation/UserMessage.h"
#include "foundation/XMLDataTextDecoding.h"

namespace {

void ShowOrLog(const QString& message, bool showErrors)
{
    if (showErrors) {
        UserMessage::Show(message);
    } else {
        CoreBasicUI::LogDebugLine(message);
    }
}

// The value a found node gives: an attribute's value, or an element's first
// child's content. Elements without children count as not found.
QString NodeValue(const XMLNode& node, bool& found)
{
    found = false;
    switch (node.Type()) {
    case XMLNode::Kind::Attribute:
        found = true;
        return node.Value();
    case XMLNode::Kind::Element:
        if (node.ChildCount() == 0) {
            return QString();
        }
        found = true;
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
    return {};
}

} // namespace

XMLData::XMLData(const XMLNode& node)
    : mNode(node)
{
}

XMLData XMLData::CreateFromString(const QString& text, bool showErrors)
{
    if (text.isEmpty()) {
        return XMLData();
    }
    XMLNode document;
    try {
        document = XMLNode::ParseDocument(text);
    } catch (const XMLException& error) {
        ShowOrLog(QStringLiteral("The string could not be parsed as XML.\n\nDefaults will be used if applicable.\n\n"
                                 "Error Code: %1")
                      .arg(error.ErrorNumber()),
                  showErrors);
        return XMLData();
    }
    return XMLData(DocumentElement(document));
}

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

QString XMLData::GetURLDecodedString(const QString& name, const QString& defaultValue, bool raw) const
{
    bool found = false;
    const QString value = GetVariable(name, found);
    if (!found) {
        return defaultValue;
    }
    return raw ? XMLDataTextDecoding::URLDecodedRaw(value) : XMLDataTextDecoding::URLDecodedText(value);
}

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

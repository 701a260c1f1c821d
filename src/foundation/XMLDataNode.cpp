/*
 * Builds, rearranges, queries and writes a tree of XML nodes through light handles. A handle pairs
 * shared ownership of the document with a raw pointer to a node in that document's storage. The
 * storage is a deque that only grows at its end, so those pointers stay valid, and moving a node
 * merely relinks pointers. Instance methods reach the node through Data, which turns a nil handle
 * into an exception, and results go back out through the document's Handle, which maps a null
 * pointer to a nil handle. Nothing here locks, so handles on one document share unguarded state.
 */
#include "foundation/XMLDataNode.h"

#include "foundation/XMLDataNodeData.h"

#include <QXmlStreamWriter>

#include <algorithm>

using XMLDetail::DocumentData;
using XMLDetail::NodeData;

namespace {

// Works on single UTF-16 units: accepting everything from 0x80 up also lets both halves of a
// surrogate pair through, so names may hold characters beyond 0xFFFF.
bool IsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':') || c.unicode() >= 0x80;
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Recurses once per level, so the depth check bounds the stack. The root element is written at
// depth 0 and the 200th nested element at 199; text inside that one sits at 200 and still passes,
// so a tree at the parser's limit can be written back.
void Write(QXmlStreamWriter& writer, const NodeData& node, int depth = 0)
{
    if (depth > kMaxXMLDepth) {
        throw XMLException(QStringLiteral("The XML elements are nested too deeply to be written."), -1);
    }
    switch (node.kind) {
    case XMLNode::Kind::Document:
        writer.writeStartDocument();
        for (const NodeData* child : node.children) {
            // The document does not count as a level: its children keep its depth.
            Write(writer, *child, depth);
        }
        writer.writeEndDocument();
        break;
    case XMLNode::Kind::Element:
        writer.writeStartElement(node.name);
        // Attributes must come right after the start tag, because the writer closes that tag at
        // the first child.
        for (const NodeData* attribute : node.attributes) {
            writer.writeAttribute(attribute->name, attribute->value);
        }
        for (const NodeData* child : node.children) {
            Write(writer, *child, depth + 1);
        }
        writer.writeEndElement();
        break;
    // Attributes are written by their element above; AppendChild keeps them out of child lists,
    // and ToString answers for a lone one itself.
    case XMLNode::Kind::Attribute:
        break;
    case XMLNode::Kind::Text:
        writer.writeCharacters(node.value);
        break;
    case XMLNode::Kind::CData:
        writer.writeCDATA(node.value);
        break;
    case XMLNode::Kind::Comment:
        writer.writeComment(node.value);
        break;
    case XMLNode::Kind::ProcessingInstruction:
        writer.writeProcessingInstruction(node.name, node.value);
        break;
    }
}

// Drops null and repeated nodes but keeps the order of first arrival. Only the ".." step needs it,
// since siblings share a parent; the other steps cannot reach a node twice from a list without
// repeats.
void AppendUnique(std::vector<NodeData*>& list, NodeData* node)
{
    if (node && std::find(list.begin(), list.end(), node) == list.end()) {
        list.push_back(node);
    }
}

[[noreturn]] void InvalidQuery(const QString& query)
{
    throw XMLException(QStringLiteral("The XML query \"%1\" is not supported.").arg(query), -1);
}

} // namespace

XMLNode::XMLNode(std::shared_ptr<DocumentData> document, NodeData* node)
    : mDocument(std::move(document))
    , mNode(node)
{
}

NodeData& XMLNode::Data() const
{
    if (!mNode) {
        throw NilObjectException(QStringLiteral("The XML node is nil."));
    }
    return *mNode;
}

XMLNode XMLNode::NewDocument()
{
    auto document = std::make_shared<DocumentData>();
    document->root = document->NewNode(Kind::Document);
    return document->Handle(document->root);
}

XMLNode::Kind XMLNode::Type() const
{
    return Data().kind;
}

QString XMLNode::Name() const
{
    return Data().name;
}

QString XMLNode::Value() const
{
    const NodeData& node = Data();
    // Text, attributes, comments and the like carry their own value. An element's text lies in its
    // child nodes and is not gathered here.
    return node.kind == Kind::Element || node.kind == Kind::Document ? QString() : node.value;
}

int XMLNode::ChildCount() const
{
    return int(Data().children.size());
}

XMLNode XMLNode::Child(int index) const
{
    const NodeData& node = Data();
    if (index < 0 || index >= int(node.children.size())) {
        // An index out of range gives a nil handle instead of an exception, so FirstChild on a
        // node without children is nil as well.
        return XMLNode();
    }
    return mDocument->Handle(node.children[size_t(index)]);
}

XMLNode XMLNode::FirstChild() const
{
    return Child(0);
}

XMLNode XMLNode::Parent() const
{
    // Nil for a document and for a node that has been created but not yet placed.
    return mDocument->Handle(Data().parent);
}

XMLNode XMLNode::OwnerDocument() const
{
    if (Data().kind == Kind::Document) {
        return XMLNode();
    }
    return mDocument->Handle(mDocument->root);
}

QString XMLNode::GetAttribute(const QString& name) const
{
    for (const NodeData* attribute : Data().attributes) {
        if (attribute->name == name) {
            return attribute->value;
        }
    }
    // A missing attribute gives a null QString, and so does a node that is not an element, as its
    // attribute list is empty.
    return QString();
}

void XMLNode::SetAttribute(const QString& name, const QString& value)
{
    NodeData& node = Data();
    if (node.kind != Kind::Element) {
        throw XMLException(QStringLiteral("Only elements carry attributes."), -1);
    }
    if (!IsValidName(name)) {
        throw XMLException(QStringLiteral("\"%1\" is not a valid XML attribute name.").arg(name), -1);
    }
    // An existing attribute is changed in place, so it keeps its position and handles on it see
    // the new value; a new one goes to the end.
    for (NodeData* attribute : node.attributes) {
        if (attribute->name == name) {
            attribute->value = value;
            return;
        }
    }
    NodeData* attribute = mDocument->NewNode(Kind::Attribute, name, value);
    attribute->parent = &node;
    node.attributes.push_back(attribute);
}

XMLNode XMLNode::CreateElement(const QString& name) const
{
    // Called only for its nil check, before mDocument is dereferenced.
    Data();
    if (!IsValidName(name)) {
        throw XMLException(QStringLiteral("\"%1\" is not a valid XML element name.").arg(name), -1);
    }
    return mDocument->Handle(mDocument->NewNode(Kind::Element, name));
}

XMLNode XMLNode::CreateTextNode(const QString& value) const
{
    Data();
    return mDocument->Handle(mDocument->NewNode(Kind::Text, QString(), value));
}

// All checks run before the first pointer changes, so an exception leaves both the old and the new
// place as they were.
void XMLNode::AppendChild(const XMLNode& child)
{
    NodeData& node = Data();
    NodeData& item = child.Data();
    if (child.mDocument != mDocument) {
        throw XMLException(QStringLiteral("The XML node belongs to another document."), -1);
    }
    if (node.kind != Kind::Element && node.kind != Kind::Document) {
        throw XMLException(QStringLiteral("Only elements and documents hold child nodes."), -1);
    }
    if (item.kind == Kind::Document || item.kind == Kind::Attribute) {
        throw XMLException(QStringLiteral("A document or attribute cannot be a child node."), -1);
    }
    // Climbs from the target to the top. Meeting the child on the way means it is the target
    // itself or an ancestor, and linking it would close a loop that Write and this climb could not
    // leave.
    for (const NodeData* up = &node; up; up = up->parent) {
        if (up == &item) {
            throw XMLException(QStringLiteral("An XML node cannot hold itself."), -1);
        }
    }
    if (node.kind == Kind::Document && item.kind == Kind::Element) {
        const bool hasElement = std::any_of(node.children.begin(), node.children.end(),
                                            [&](const NodeData* c) { return c->kind == Kind::Element && c != &item; });
        if (hasElement) {
            throw XMLException(QStringLiteral("A document holds one root element."), -1);
        }
    }
    // Unlinks before linking, so a node stays in one child list only. Appending a to its own
    // parent with children a, b, c gives b, c, a.
    if (item.parent) {
        auto& siblings = item.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &item), siblings.end());
    }
    item.parent = &node;
    node.children.push_back(&item);
}

// Carries a list of nodes from step to step. For "/a/b/@id" it goes from the document to the a
// elements, their b children and then those children's id attributes.
QList<XMLNode> XMLNode::XQL(const QString& query) const
{
    NodeData& self = Data();
    QList<XMLNode> result;
    if (query.isEmpty()) {
        return result;
    }
    std::vector<NodeData*> current{&self};
    QString rest = query;
    if (rest.startsWith(QLatin1Char('/'))) {
        // A leading "/" starts at the document even when this node is not attached to the tree.
        current = {mDocument->root};
        rest = rest.mid(1);
        if (rest.isEmpty()) {
            InvalidQuery(query);
        }
    }
    // An empty step, as in "a//b" or "a/", is no valid name and ends in InvalidQuery. Names are
    // checked before the nodes are walked, so a bad step raises even when no nodes are left.
    for (const QString& step : rest.split(QLatin1Char('/'))) {
        std::vector<NodeData*> next;
        if (step == QLatin1String(".")) {
            next = current;
        } else if (step == QLatin1String("..")) {
            for (NodeData* node : current) {
                // The document has no parent, so going above it yields nothing.
                AppendUnique(next, node->parent);
            }
        } else if (step == QLatin1String("text()")) {
            for (NodeData* node : current) {
                for (NodeData* child : node->children) {
                    if (child->kind == Kind::Text || child->kind == Kind::CData) {
                        next.push_back(child);
                    }
                }
            }
        } else if (step.startsWith(QLatin1Char('@'))) {
            const QString name = step.mid(1);
            const bool any = name == QLatin1String("*");
            if (!any && !IsValidName(name)) {
                InvalidQuery(query);
            }
            for (NodeData* node : current) {
                for (NodeData* attribute : node->attributes) {
                    if (any || attribute->name == name) {
                        next.push_back(attribute);
                    }
                }
            }
        } else {
            const bool any = step == QLatin1String("*");
            if (!any && !IsValidName(step)) {
                InvalidQuery(query);
            }
            for (NodeData* node : current) {
                for (NodeData* child : node->children) {
                    if (child->kind == Kind::Element && (any || child->name == step)) {
                        next.push_back(child);
                    }
                }
            }
        }
        current = std::move(next);
    }
    for (NodeData* node : current) {
        result.append(mDocument->Handle(node));
    }
    return result;
}

QString XMLNode::ToString() const
{
    const NodeData& node = Data();
    if (node.kind == Kind::Attribute) {
        // The bare value, without name, quotes or escaping.
        return node.value;
    }
    QString text;
    QXmlStreamWriter writer(&text);
    Write(writer, node);
    return text;
}

bool XMLNode::IsValidName(const QString& name)
{
    if (name.isEmpty() || !IsNameStart(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), IsNameChar);
}

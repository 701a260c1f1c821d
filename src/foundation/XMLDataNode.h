#pragma once

#include "foundation/RuntimeException.h"

#include <QList>
#include <QString>

#include <memory>

// Raised by the XML tree: a text or file that does not parse, a name that is
// not a valid XML name, a query it cannot run, a node put where it cannot go.
// The error number is the parser's own code (or -1 for the tree's checks).
class XMLException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// Elements nested deeper than this are refused by the parser and the writer,
// so that a hostile document cannot exhaust the stack.
inline constexpr int kMaxXMLDepth = 200;

namespace XMLDetail {
struct NodeData;
struct DocumentData;
} // namespace XMLDetail

// A handle on one node of an XML document. Handles are cheap to copy; any
// handle keeps its whole document alive. A default handle is nil.
class XMLNode {
public:
    enum class Kind { Document, Element, Attribute, Text, CData, Comment, ProcessingInstruction };

    XMLNode() = default;

    static XMLNode NewDocument();
    // Parse errors raise XMLException with the parser's error code; so do
    // elements nested deeper than kMaxXMLDepth.
    static XMLNode ParseDocument(const QString& text);
    // Reading and parse errors both raise XMLException.
    static XMLNode ParseDocumentFile(const QString& path);

    bool IsNull() const { return mNode == nullptr; }
    explicit operator bool() const { return mNode != nullptr; }
    bool operator==(const XMLNode& other) const { return mNode == other.mNode; }

    Kind Type() const;
    bool IsElement() const { return mNode && Type() == Kind::Element; }
    // Element and attribute names, processing-instruction targets; empty else.
    QString Name() const;
    // Text, attribute, comment and instruction contents; empty for elements
    // and documents.
    QString Value() const;

    int ChildCount() const;
    XMLNode Child(int index) const;
    XMLNode FirstChild() const;
    XMLNode Parent() const;
    // The document the node belongs to; nil for a document itself.
    XMLNode OwnerDocument() const;

    // Attributes of an element; an empty text when missing.
    QString GetAttribute(const QString& name) const;
    void SetAttribute(const QString& name, const QString& value);

    // New nodes of this node's document (a document makes its own), not yet
    // placed anywhere. An invalid element name raises XMLException.
    XMLNode CreateElement(const QString& name) const;
    XMLNode CreateTextNode(const QString& value) const;
    // Moves the child to the end of this node's children.
    void AppendChild(const XMLNode& child);

    // Nodes selected by a query relative to this node, in document order.
    // Steps are separated by "/": a name selects child elements of that name,
    // "*" every child element, "@name" or "@*" attributes, "." and ".." the
    // node and its parent, "text()" the text children; a leading "/" starts
    // at the document. The empty query selects nothing. Anything else raises
    // XMLException.
    QList<XMLNode> XQL(const QString& query) const;

    // The node written out as XML; a document starts with the declaration.
    // Elements nested deeper than kMaxXMLDepth raise XMLException.
    QString ToString() const;

    static bool IsValidName(const QString& name);

private:
    XMLNode(std::shared_ptr<XMLDetail::DocumentData> document, XMLDetail::NodeData* node);
    XMLDetail::NodeData& Data() const;

    std::shared_ptr<XMLDetail::DocumentData> mDocument;
    XMLDetail::NodeData* mNode = nullptr;

    friend struct XMLDetail::DocumentData;
};

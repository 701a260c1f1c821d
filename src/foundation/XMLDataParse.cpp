/*
 * Turns XML text or a file into a node tree by pulling tokens from a stream reader. Both entry
 * points make an empty document, let Build fill it and only then look at the reader's error, so a
 * caller gets a whole tree or an exception. Build keeps a pointer to the open element, moving down
 * at a start tag and back up at an end tag.
 */
#include "foundation/XMLDataNode.h"

#include "foundation/XMLDataNodeData.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

using XMLDetail::DocumentData;
using XMLDetail::NodeData;

namespace {

// Only a directly preceding text node is extended. CDATA always gets its own node, so
// "a<![CDATA[b]]>c" becomes three nodes: text, CDATA, text.
void AppendText(DocumentData& document, NodeData* parent, const QString& text, bool cdata)
{
    // The reader may hand one run of text over in pieces; a tree keeps one node.
    if (!cdata && !parent->children.empty() && parent->children.back()->kind == XMLNode::Kind::Text) {
        parent->children.back()->value += text;
        return;
    }
    NodeData* node = document.NewNode(cdata ? XMLNode::Kind::CData : XMLNode::Kind::Text, QString(), text);
    node->parent = parent;
    parent->children.push_back(node);
}

// Links without the checks of XMLNode::AppendChild; it fits only freshly made nodes, which have no
// parent to leave and cannot form a loop.
void AppendChild(NodeData* parent, NodeData* child)
{
    child->parent = parent;
    parent->children.push_back(child);
}

// Builds the tree from the reader; the reader's error, if any, is left for
// the caller. External entities are never fetched by this reader, and its
// expansion limit holds entity bombs in check.
void Build(QXmlStreamReader& reader, DocumentData& document)
{
    // Names stay as written, prefix included, and a prefix needs no declaration.
    reader.setNamespaceProcessing(false);
    NodeData* current = document.root;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The root element counts as 1, so 200 nested elements pass and the 201st is refused.
            // Raising the error on the reader lets the callers report it like any parse error.
            if (++depth > kMaxXMLDepth) {
                reader.raiseError(QStringLiteral("The elements are nested too deeply."));
                return;
            }
            // The reader's names and texts are views that hold only until the next token, hence
            // the copies with toString.
            NodeData* element = document.NewNode(XMLNode::Kind::Element, reader.qualifiedName().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : attributes) {
                NodeData* node = document.NewNode(XMLNode::Kind::Attribute, attribute.qualifiedName().toString(),
                                                  attribute.value().toString());
                node->parent = element;
                element->attributes.push_back(node);
            }
            AppendChild(current, element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // The document has no parent; the check keeps current from ever becoming null.
            if (current->parent) {
                current = current->parent;
            }
            break;
        case QXmlStreamReader::Characters:
            // Outside the root element only markup counts.
            if (current != document.root) {
                AppendText(document, current, reader.text().toString(), reader.isCDATA());
            }
            break;
        case QXmlStreamReader::Comment:
            AppendChild(current, document.NewNode(XMLNode::Kind::Comment, QString(), reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            AppendChild(current, document.NewNode(XMLNode::Kind::ProcessingInstruction,
                                                  reader.processingInstructionTarget().toString(),
                                                  reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            if (current != document.root) {
                // Replacement text joins the text around it, so the reference leaves no node of
                // its own.
                AppendText(document, current, reader.text().toString(), false);
            }
            break;
        // The XML declaration and the DOCTYPE leave no node. After an invalid token atEnd is true,
        // which ends the loop.
        default:
            break;
        }
    }
}

} // namespace

XMLNode XMLNode::ParseDocument(const QString& text)
{
    XMLNode handle = NewDocument();
    QXmlStreamReader reader(text);
    Build(reader, *handle.mDocument);
    if (reader.hasError()) {
        // The partly built tree is freed along with the handle as the exception leaves.
        throw XMLException(reader.errorString(), int(reader.error()));
    }
    return handle;
}

XMLNode XMLNode::ParseDocumentFile(const QString& path)
{
    // Only regular files: a pipe or device would block the reader.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        throw XMLException(QStringLiteral("The file could not be opened."), -1);
    }
    XMLNode handle = NewDocument();
    // The reader pulls from the file while Build runs, so the file must be declared first and
    // outlive it. Given bytes instead of a QString, the reader also works out the encoding.
    QXmlStreamReader reader(&file);
    Build(reader, *handle.mDocument);
    if (reader.hasError()) {
        throw XMLException(reader.errorString(), int(reader.error()));
    }
    return handle;
}

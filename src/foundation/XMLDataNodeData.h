#pragma once

#include "foundation/XMLDataNode.h"

#include <deque>
#include <vector>

// Storage behind XMLNode handles: a document owns every node made in it, so
// a node can be moved or left unattached without anyone freeing it.
namespace XMLDetail {

struct NodeData {
    XMLNode::Kind kind = XMLNode::Kind::Element;
    QString name;
    QString value;
    NodeData* parent = nullptr;
    std::vector<NodeData*> children;
    std::vector<NodeData*> attributes;
};

struct DocumentData : std::enable_shared_from_this<DocumentData> {
    std::deque<NodeData> nodes;
    NodeData* root = nullptr;

    NodeData* NewNode(XMLNode::Kind kind, const QString& name = QString(), const QString& value = QString())
    {
        nodes.emplace_back();
        NodeData* node = &nodes.back();
        node->kind = kind;
        node->name = name;
        node->value = value;
        return node;
    }

    XMLNode Handle(NodeData* node) { return node ? XMLNode(shared_from_this(), node) : XMLNode(); }
};

} // namespace XMLDetail

#pragma once

#include "foundation/XMLDataNode.h"

#include <QString>

// A read-only view of one node of a parsed XML document, with typed getters
// for its children. A view without a node is empty, not an error: Exists is
// false and every getter gives its default. The view shares its document.
class XMLData {
public:
    explicit XMLData(const XMLNode& node = XMLNode());

    // The empty text gives an empty view silently; a text that is not XML
    // gives an empty view and its error is shown (showErrors) or logged.
    static XMLData CreateFromString(const QString& text, bool showErrors);

    bool Exists() const { return !mNode.IsNull(); }

    // Each getter looks up the first node the name selects (a child element's
    // first text, or an attribute's value with "@name"); an empty element
    // counts as missing and gives the default, unchanged.
    QString GetRawString(const QString& name, const QString& defaultValue) const;
    // Percent-decoded. raw: the decoded bytes as they come, one character per
    // byte (U+0000 to U+00FF, so toLatin1() gives the bytes back); otherwise
    // read as text.
    QString GetURLDecodedString(const QString& name, const QString& defaultValue, bool raw) const;

    // The view's own node for the empty name, else the first node selected.
    XMLNode GetNode(const QString& name) const;

private:
    QString GetVariable(const QString& name, bool& found) const;

    XMLNode mNode;
};

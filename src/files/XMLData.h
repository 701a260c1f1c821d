#pragma once

#include "files/FileReference.h"
#include "foundation/UserResult.h"
#include "foundation/XMLDataNode.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// A read-only view of one node of a parsed XML document, with typed getters
// for its children. A view without a node is empty, not an error: Exists is
// false and every getter gives its default. The view shares its document.
class XMLData {
public:
    explicit XMLData(const XMLNode& node = XMLNode());

    // The empty text gives an empty view silently; a text that is not XML
    // gives an empty view and the sentence that says so.
    static UserResult<XMLData> ParseString(const QString& text);
    // A missing file gives an empty view silently; an unreadable or invalid
    // one gives an empty view and the sentence that says so, with its name.
    static UserResult<XMLData> ParseFile(const QFileInfo& file);
    // The same for readers that show nothing: the sentence goes to the debug
    // log.
    static XMLData CreateFromString(const QString& text);
    static XMLData CreateFromFile(const QFileInfo& file);

    bool Exists() const { return !mNode.IsNull(); }

    // Each getter looks up the first node the name selects (a child element's
    // first text, or an attribute's value with "@name"); an empty element
    // counts as missing and gives the default, unchanged.
    QString GetRawString(const QString& name, const QString& defaultValue) const;
    qint64 GetInteger(const QString& name, qint64 defaultValue) const;
    double GetDouble(const QString& name, double defaultValue) const;
    bool GetBoolean(const QString& name, bool defaultValue) const;
    // Percent-decoded. raw: the decoded bytes as they come, one character per
    // byte (U+0000 to U+00FF, so toLatin1() gives the bytes back); otherwise
    // read as text.
    QString GetURLDecodedString(const QString& name, const QString& defaultValue, bool raw) const;
    QColor GetColor(const QString& name, const QColor& defaultValue) const;
    QDateTime GetDate(const QString& name, const QDateTime& defaultValue) const;
    QString GetHTMLDecodedString(const QString& name, const QString& defaultValue) const;
    // The file a stored file reference leads to. Once the element is found the
    // default is not used: a reference that cannot be rebuilt gives none.
    QFileInfo GetFile(const QString& name, const QFileInfo& defaultValue) const;
    // The stored file reference; none when it cannot be rebuilt.
    FileReference::Ptr GetSmartFile(const QString& name, const FileReference::Ptr& defaultValue) const;

    // The view's own node for the empty name, else the first node selected.
    XMLNode GetNode(const QString& name) const;
    bool HasValue(const QString& name) const;
    QStringList GetRawStrings(const QString& name) const;
    // The texts of the container's children named item (any letter case), in
    // order; an empty item gives an empty text.
    QStringList GetArray(const QString& containerName, const QString& itemName, bool decode, bool raw) const;
    QString GetAttribute(const QString& attributeName, const QString& defaultValue) const;
    QString GetElementName() const;
    QString ToString() const;
    // Never null: an empty view when nothing is selected.
    XMLData GetXMLData(const QString& name) const;

private:
    QString GetVariable(const QString& name, bool& found) const;

    XMLNode mNode;
};

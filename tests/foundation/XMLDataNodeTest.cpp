/*
 * Tests the XMLNode tree through its public calls: building and moving nodes, selecting them with
 * XQL, parsing text and writing it back. Two of the tests parse what the writer produced, which
 * holds parser and writer to the same escaping and the same depth limit.
 */
#include "foundation/XMLDataNode.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(const QList<XMLNode>& nodes)
{
    QStringList names;
    for (const XMLNode& node : nodes) {
        // Text nodes have no name, so their value takes its place: selecting text() lists the text
        // itself.
        names.append(node.Name().isEmpty() ? node.Value() : node.Name());
    }
    return names;
}

TEST(XMLNodeTree, BuildingFollowsTheDocumentRules)
{
    XMLNode document = XMLNode::NewDocument();
    EXPECT_TRUE(document.OwnerDocument().IsNull());
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    EXPECT_EQ(root.OwnerDocument(), document);
    EXPECT_TRUE(root.Parent().IsNull()); // made, not yet placed
    document.AppendChild(root);
    EXPECT_EQ(root.Parent(), document);

    XMLNode a = document.CreateElement(QStringLiteral("a"));
    XMLNode b = document.CreateElement(QStringLiteral("b"));
    root.AppendChild(a);
    root.AppendChild(b);
    b.AppendChild(a); // moved, not copied
    EXPECT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(a.Parent(), b);

    // The document already holds root, and a second top-level element is refused.
    EXPECT_THROW(document.AppendChild(document.CreateElement(QStringLiteral("second"))), XMLException);
    EXPECT_THROW(a.AppendChild(root), XMLException); // a node cannot hold its own ancestor
    // The new element belongs to another document, and a tree takes only nodes of its own.
    EXPECT_THROW(root.AppendChild(XMLNode::NewDocument().CreateElement(QStringLiteral("x"))), XMLException);
    EXPECT_THROW(document.CreateElement(QStringLiteral("1st")), XMLException);
    EXPECT_THROW(root.SetAttribute(QStringLiteral("a b"), QString()), XMLException);
    // A default-made node stands for nothing, so asking for its children throws instead of
    // answering 0.
    EXPECT_THROW(XMLNode().ChildCount(), NilObjectException);

    root.SetAttribute(QStringLiteral("q"), QStringLiteral("<\"&'>"));
    a.AppendChild(document.CreateTextNode(QStringLiteral("1 < 2 & 3")));
    // Quotes, angle brackets and ampersands must survive both the escaping on writing and the
    // parsing.
    const XMLNode back = XMLNode::ParseDocument(document.ToString()).FirstChild();
    EXPECT_EQ(back.GetAttribute(QStringLiteral("q")), "<\"&'>");
    EXPECT_EQ(back.XQL(QStringLiteral("b/a")).value(0).FirstChild().Value(), "1 < 2 & 3");
}

TEST(XMLNodeTree, QueriesSelectInDocumentOrder)
{
    const XMLNode document = XMLNode::ParseDocument(
        QStringLiteral("<r x=\"1\" y=\"2\"><a>one</a><b><a>inner</a></b>text<a><![CDATA[<raw>]]></a></r>"));
    const XMLNode root = document.FirstChild();
    // A bare name selects direct children only: the a inside b is not counted, so there are two
    // and not three.
    EXPECT_EQ(Names(root.XQL(QStringLiteral("a"))), QStringList({"a", "a"}));
    EXPECT_EQ(Names(root.XQL(QStringLiteral("*"))), QStringList({"a", "b", "a"}));
    EXPECT_EQ(Names(root.XQL(QStringLiteral("b/a"))), QStringList({"a"}));
    EXPECT_EQ(Names(root.XQL(QStringLiteral("@*"))), QStringList({"x", "y"}));
    EXPECT_EQ(root.XQL(QStringLiteral("@y")).value(0).Value(), "2");
    EXPECT_EQ(Names(root.XQL(QStringLiteral("text()"))), QStringList({"text"}));
    EXPECT_EQ(root.XQL(QStringLiteral("b/a/..")).value(0).Name(), "b");
    // A leading slash starts at the document whatever the node, so from b the path finds the two a
    // elements under r, not the one inside b.
    EXPECT_EQ(root.XQL(QStringLiteral("b")).value(0).XQL(QStringLiteral("/r/a")).size(), 2);
    EXPECT_EQ(root.XQL(QStringLiteral("a")).value(1).FirstChild().Value(), "<raw>");
    EXPECT_TRUE(root.XQL(QString()).isEmpty());
    EXPECT_THROW(root.XQL(QStringLiteral("a[1]")), XMLException);
}

TEST(XMLNodeTree, ParseErrorsCarryTheParsersCode)
{
    try {
        XMLNode::ParseDocument(QStringLiteral("<a>"));
        FAIL() << "no exception";
    } catch (const XMLException& error) {
        EXPECT_GT(error.ErrorNumber(), 0);
    }
    // Entities declared inside the document are not expanded without limit.
    const QString bomb = QStringLiteral(
        "<!DOCTYPE b [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><b>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</b>");
    // Each entity repeats the one before it ten times: 10 letters become 100, 1000, 10000 and
    // 100000, and the body would grow to a million from a few hundred characters.
    EXPECT_THROW(XMLNode::ParseDocument(bomb), XMLException);
}

// Nesting is bounded both ways; 100,000 levels once overflowed the stack.
TEST(XMLNodeTree, NestingBeyondTheLimitIsRefusedByParserAndWriter)
{
    const auto nested = [](int depth) {
        return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
    };
    const XMLNode fits = XMLNode::ParseDocument(nested(kMaxXMLDepth));
    // The limit itself is still allowed: what the parser takes at kMaxXMLDepth the writer must
    // write, in a form the parser takes again.
    EXPECT_NO_THROW(XMLNode::ParseDocument(fits.ToString()));
    EXPECT_THROW(XMLNode::ParseDocument(nested(kMaxXMLDepth + 1)), XMLException);
    EXPECT_THROW(XMLNode::ParseDocument(nested(100000)), XMLException);

    // A tree built in code, bottom up.
    XMLNode document = XMLNode::NewDocument();
    XMLNode top = document.CreateElement(QStringLiteral("a"));
    // Each round wraps the former top in a new parent, giving 100001 nested elements. Building is
    // not refused at that depth; the limit applies when the tree is written.
    for (int i = 0; i < 100000; ++i) {
        XMLNode parent = document.CreateElement(QStringLiteral("a"));
        parent.AppendChild(top);
        top = parent;
    }
    document.AppendChild(top);
    EXPECT_THROW(document.ToString(), XMLException);
}

} // namespace

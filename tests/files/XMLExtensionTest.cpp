#include "files/XMLExtension.h"
#include "files/XMLData.h"
#include "foundation/GlobalMethodsExceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(XMLExtensionSetString, AppendsOneNamedTextElement)
{
    XMLNode document = XMLNode::NewDocument();
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    document.AppendChild(root);
    XMLExtension::SetString(root, QStringLiteral("path"), QStringLiteral("/home/a b/ü"), true);
    XMLExtension::SetString(root, QStringLiteral("plain"), QStringLiteral("a b"), false);
    XMLExtension::SetString(root, QStringLiteral("data"), QByteArray("\x00\xFF", 2), true);
    XMLExtension::SetString(root, QStringLiteral("empty"), QString(), true);
    EXPECT_EQ(document.ToString().toStdString(), "<?xml version=\"1.0\"?><root><path>%2Fhome%2Fa%20b%2F%C3%BC</path>"
                                                 "<plain>a b</plain><data>%00%FF</data><empty></empty></root>\n");

    const XMLData view = XMLData::CreateFromString(document.ToString(), false);
    EXPECT_EQ(view.GetURLDecodedString(QStringLiteral("path"), QString(), false), QStringLiteral("/home/a b/ü"));
    EXPECT_EQ(view.GetURLDecodedString(QStringLiteral("data"), QString(), true).toLatin1(), QByteArray("\x00\xFF", 2));

    // A document is no node of a document.
    EXPECT_THROW(XMLExtension::SetString(document, QStringLiteral("x"), QStringLiteral("y"), false),
                 NilObjectException);
    EXPECT_EQ(document.ChildCount(), 1);
}

} // namespace

#include "files/XMLData.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "foundation/UserMessage.h"
#include "support/EventLoop.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the feed -->
<vantrel kind="feed" blank="">
  <version>2.1.0</version>
  <empty/>
  <empty2></empty2>
  <mixed>before<b>inner</b>after</mixed>
  <encoded>a%20b%C3%A9%2B</encoded>
  <bytes>%00%FF%80</bytes>
  <list><item>a%20b</item><ITEM>b</ITEM><item/><other>z</other></list>
  <dup>first</dup><dup>second</dup>
</vantrel>
)";

class XMLDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugLogTesting::Reset();
        mView = XMLData::CreateFromString(QString::fromUtf8(kFeed), false);
        ASSERT_TRUE(mView.Exists());
    }
    void TearDown() override
    {
        UserMessage::InstallPresenter({});
        DebugLogTesting::Reset();
    }

    XMLData mView;
};

TEST_F(XMLDataTest, TheRootElementIsWrappedWhateverComesBeforeIt)
{
    EXPECT_EQ(XMLData::CreateFromString(QStringLiteral("<a><b>1</b></a>"), false).GetNode(QString()).Name(), "a");
    EXPECT_EQ(mView.GetNode(QString()).Name(), "vantrel"); // after a comment
    EXPECT_EQ(mView.GetRawString(QStringLiteral("version"), QString()), QStringLiteral("2.1.0"));
    const XMLData styled = XMLData::CreateFromString(
        QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"feed.xsl\"?>\n<!-- c --><feed><item>1</item></feed>"),
        false);
    EXPECT_EQ(styled.GetNode(QString()).Name(), "feed");
    EXPECT_EQ(styled.GetRawString(QStringLiteral("item"), QString()), "1");
}

class XMLDataRootTest : public XMLDataTest {
protected:
    void SetUp() override
    {
        XMLDataTest::SetUp();
        mView = XMLData(XMLNode::ParseDocument(QString::fromUtf8(kFeed)).XQL(QStringLiteral("/vantrel")).value(0));
        ASSERT_EQ(mView.GetNode(QString()).Name(), "vantrel");
    }
};

TEST_F(XMLDataRootTest, TypedGettersAndTheirDefaults)
{
    EXPECT_EQ(mView.GetRawString(QStringLiteral("version"), QStringLiteral("x")), "2.1.0");
    EXPECT_EQ(mView.GetRawString(QStringLiteral("missing"), QStringLiteral("x")), "x");
    EXPECT_EQ(mView.GetURLDecodedString(QStringLiteral("encoded"), QString(), false), QStringLiteral("a bé+"));
    EXPECT_EQ(mView.GetURLDecodedString(QStringLiteral("bytes"), QString(), true).toLatin1(),
              QByteArray("\x00\xFF\x80", 3));
    EXPECT_EQ(mView.GetURLDecodedString(QStringLiteral("missing"), QStringLiteral("%41"), false), "%41");
    EXPECT_EQ(mView.GetRawString(QStringLiteral("@kind"), QStringLiteral("d")), "feed");
    // The first of several nodes with one name.
    EXPECT_EQ(mView.GetRawString(QStringLiteral("dup"), QString()), "first");
}

TEST_F(XMLDataRootTest, EmptyElementsAttributesAndMixedContent)
{
    for (const char* name : {"empty", "empty2"}) {
        const QString key = QString::fromLatin1(name);
        EXPECT_FALSE(mView.GetNode(key).IsNull()) << name;
        EXPECT_EQ(mView.GetRawString(key, QStringLiteral("d")), "d") << name;
    }
    // An attribute with an empty value is found.
    EXPECT_EQ(mView.GetRawString(QStringLiteral("@blank"), QStringLiteral("d")), "");
    EXPECT_EQ(mView.GetRawString(QStringLiteral("mixed"), QString()), "before");
}

TEST_F(XMLDataRootTest, NodesAndSubViews)
{
    EXPECT_EQ(mView.GetNode(QString()), mView.GetNode(QString()));
    EXPECT_EQ(mView.GetNode(QStringLiteral("version")).Name(), "version");
    EXPECT_TRUE(mView.GetNode(QStringLiteral("missing")).IsNull());
    const XMLData list(mView.GetNode(QStringLiteral("list")));
    EXPECT_EQ(list.GetRawString(QStringLiteral("other"), QString()), "z");
    EXPECT_FALSE(XMLData(mView.GetNode(QStringLiteral("missing"))).Exists());
}

TEST_F(XMLDataRootTest, SubViewsKeepTheirDocumentAlive)
{
    const XMLData item(
        XMLData::CreateFromString(QStringLiteral("<a><b>kept</b></a>"), false).GetNode(QStringLiteral("b")));
    EXPECT_EQ(item.GetNode(QString()).FirstChild().Value(), "kept");
}

TEST_F(XMLDataRootTest, AnUnsupportedQueryIsAnError)
{
    EXPECT_THROW(mView.GetRawString(QStringLiteral("item[1]"), QString()), XMLException);
    EXPECT_THROW(mView.GetNode(QStringLiteral("//item")), XMLException);
}

TEST_F(XMLDataTest, AnEmptyViewAnswersWithDefaults)
{
    const XMLData empty;
    EXPECT_FALSE(empty.Exists());
    EXPECT_EQ(empty.GetRawString(QStringLiteral("a"), QStringLiteral("d")), "d");
    EXPECT_EQ(empty.GetURLDecodedString(QStringLiteral("a"), QStringLiteral("d"), false), "d");
    EXPECT_TRUE(empty.GetNode(QString()).IsNull());
    EXPECT_TRUE(empty.GetNode(QStringLiteral("a")).IsNull());
}

TEST_F(XMLDataTest, TextThatIsNotXMLGivesAnEmptyViewAndOneLogEntry)
{
    EXPECT_FALSE(XMLData::CreateFromString(QString(), false).Exists());
    EXPECT_TRUE(GlobalMethods::DebugLog().isEmpty());

    for (const char* text : {"not xml", "<a><b></a>", "<a>", "   "}) {
        DebugLogTesting::Reset();
        const XMLData view = XMLData::CreateFromString(QString::fromLatin1(text), false);
        EXPECT_FALSE(view.Exists()) << text;
        EXPECT_EQ(view.GetRawString(QStringLiteral("b"), QStringLiteral("d")), "d");
        const QStringList log = GlobalMethods::DebugLog();
        ASSERT_EQ(log.size(), 1) << text;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^The string could not be parsed as XML\\.\n\n"
                                                      "Defaults will be used if applicable\\.\n\nError Code: \\d+$"))
                        .match(log.first())
                        .hasMatch())
            << log.first().toStdString();
    }
}

TEST_F(XMLDataTest, ShownErrorsGoToAMessageBoxAndNotTheLog)
{
    QStringList shown;
    UserMessage::InstallPresenter([&](const QString& text) { shown.append(text); });
    EXPECT_FALSE(XMLData::CreateFromString(QStringLiteral("<broken"), true).Exists());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("The string could not be parsed as XML.")));
    EXPECT_TRUE(GlobalMethods::DebugLog().isEmpty());
}

} // namespace

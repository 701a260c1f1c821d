/*
 * Checks how XMLData answers typed queries by element or attribute name, and what it gives back
 * when a lookup or a parse fails. Most tests read one shared feed, which the base fixture parses
 * afresh before each test; a derived fixture reaches the same root element through an explicit
 * node query instead. Getters take a default next to the name, so the tests mostly come in pairs:
 * a value that is found and a default that comes back. The failure tests count entries in the
 * debug log, which works because the fixture empties it before and after each test.
 */
#include "files/XMLData.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "core/UserMessage.h"
#include "support/EventLoop.h"
#include "support/RecordedMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// XML entities are resolved once by the parser, so the text of red is &hFF0000, and html still
// holds HTML entities such as &amp; for a second decoding. The comment ahead of the root, the
// upper-case ITEM, the empty item and the repeated dup are each relied on by a test below.
const char* kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the feed -->
<vantrel kind="feed" blank="">
  <version>2.1.0</version>
  <count>3.9</count>
  <negative>-3.9</negative>
  <ratio>0.25</ratio>
  <f1>FALSE</f1><f2>No</f2><f3>off</f3><f4>0</f4><f5>0.0</f5>
  <t1>yes</t1><t2>1</t2><t3>-1</t3><t4>abc</t4>
  <empty/>
  <empty2></empty2>
  <mixed>before<b>inner</b>after</mixed>
  <encoded>a%20b%C3%A9%2B</encoded>
  <bytes>%00%FF%80</bytes>
  <red>&amp;hFF0000</red>
  <named>red</named>
  <epoch>0</epoch>
  <html>Tom &amp;amp; Jerry &amp;#233;&amp;#x41; &amp;bogus;</html>
  <list><item>a%20b</item><ITEM>b</ITEM><item/><other>z</other></list>
  <dup>first</dup><dup>second</dup>
</vantrel>
)";

class XMLDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the parse and the test body, so that a test expecting an empty log or
        // one entry does not count what an earlier test left.
        DebugLogTesting::Reset();
        mView = XMLData::CreateFromString(QString::fromUtf8(kFeed));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // feed that did not parse.
        ASSERT_TRUE(mView.Exists());
    }
    void TearDown() override { DebugLogTesting::Reset(); }

    XMLData mView;
};

TEST_F(XMLDataTest, TheRootElementIsWrappedWhateverComesBeforeIt)
{
    EXPECT_EQ(XMLData::CreateFromString(QStringLiteral("<a><b>1</b></a>")).GetElementName(), "a");
    EXPECT_EQ(mView.GetElementName(), "vantrel"); // after a comment
    EXPECT_EQ(mView.GetRawString(QStringLiteral("version"), QString()), QStringLiteral("2.1.0"));
    // A processing instruction, a line break and a comment stand before the root here. Reading
    // item straight from the view shows that it wraps the feed element and not the document around
    // it.
    const XMLData styled = XMLData::CreateFromString(QStringLiteral(
        "<?xml-stylesheet type=\"text/xsl\" href=\"feed.xsl\"?>\n<!-- c --><feed><item>1</item></feed>"));
    EXPECT_EQ(styled.GetElementName(), "feed");
    EXPECT_EQ(styled.GetInteger(QStringLiteral("item"), 0), 1);
}

// Runs its tests on a view built from a node the caller picked, not on the one CreateFromString
// chose.
class XMLDataRootTest : public XMLDataTest {
protected:
    void SetUp() override
    {
        XMLDataTest::SetUp();
        // The parsed document is a temporary that ends with this statement, so the node inside
        // mView has to keep the tree alive by itself. value(0) gives a default node when the query
        // finds nothing, which the name check below then catches.
        mView = XMLData(XMLNode::ParseDocument(QString::fromUtf8(kFeed)).XQL(QStringLiteral("/vantrel")).value(0));
        ASSERT_EQ(mView.GetElementName(), "vantrel");
    }
};

TEST_F(XMLDataRootTest, TypedGettersAndTheirDefaults)
{
    EXPECT_EQ(mView.GetRawString(QStringLiteral("version"), QStringLiteral("x")), "2.1.0");
    EXPECT_EQ(mView.GetRawString(QStringLiteral("missing"), QStringLiteral("x")), "x");
    // Fractions are cut toward zero, not rounded: 3.9 gives 3 and -3.9 gives -3, where rounding
    // would give 4 and -4.
    EXPECT_EQ(mView.GetInteger(QStringLiteral("count"), 7), 3);
    EXPECT_EQ(mView.GetInteger(QStringLiteral("negative"), 7), -3);
    EXPECT_EQ(mView.GetInteger(QStringLiteral("missing"), 7), 7);
    EXPECT_DOUBLE_EQ(mView.GetDouble(QStringLiteral("ratio"), 9.0), 0.25);
    EXPECT_DOUBLE_EQ(mView.GetDouble(QStringLiteral("missing"), 9.0), 9.0);
    // %C3%A9 is one character in UTF-8, so the two escapes become a single é, and %2B becomes a
    // plus sign.
    EXPECT_EQ(mView.GetURLDecodedString(QStringLiteral("encoded"), QString(), false), QStringLiteral("a bé+"));
    // With true as the last argument, each decoded byte becomes one Latin-1 character. 00 FF 80 is
    // not valid UTF-8 and would not survive the other mode. The expected array needs its length of
    // 3, since its first byte would otherwise end the string.
    EXPECT_EQ(mView.GetURLDecodedString(QStringLiteral("bytes"), QString(), true).toLatin1(),
              QByteArray("\x00\xFF\x80", 3));
    // The default is handed back as it is: %41 stays %41 and is not decoded to A.
    EXPECT_EQ(mView.GetURLDecodedString(QStringLiteral("missing"), QStringLiteral("%41"), false), "%41");
    EXPECT_EQ(mView.GetColor(QStringLiteral("red"), Qt::blue), QColor(255, 0, 0));
    // A colour name is not understood, so text that is present but unreadable gives the default,
    // just as a missing element does.
    EXPECT_EQ(mView.GetColor(QStringLiteral("named"), Qt::blue), QColor(Qt::blue));
    EXPECT_EQ(mView.GetColor(QStringLiteral("missing"), Qt::blue), QColor(Qt::blue));
    // After parsing, the text is Tom &amp; Jerry &#233;&#x41; &bogus; and the getter decodes that
    // once more. Decimal and hexadecimal references both work, and an unknown entity stays as
    // written.
    EXPECT_EQ(mView.GetHTMLDecodedString(QStringLiteral("html"), QString()), QStringLiteral("Tom & Jerry éA &bogus;"));
    EXPECT_EQ(mView.GetAttribute(QStringLiteral("kind"), QStringLiteral("d")), "feed");
    EXPECT_EQ(mView.GetAttribute(QStringLiteral("missing"), QStringLiteral("d")), "d");
    // The first of several nodes with one name.
    EXPECT_EQ(mView.GetRawString(QStringLiteral("dup"), QString()), "first");
    EXPECT_EQ(mView.GetRawStrings(QStringLiteral("dup")), QStringList({"first", "second"}));
}

TEST_F(XMLDataRootTest, FileReferencesAreRebuilt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const FileReference::Ptr reference = FileReference::Create(QFileInfo(path));
    ASSERT_TRUE(reference);
    // Both values go through one arg call, which fills the places in a single pass. Chained calls
    // would take the %2 of an escape such as %2F in the first value for the second place marker.
    // The encoding also keeps the markup of the reference from turning into child elements of
    // file.
    const QString xml = QStringLiteral("<a><file>%1</file><plain>%2</plain></a>")
                            .arg(QString::fromLatin1(reference->GetXML().toUtf8().toPercentEncoding()),
                                 QString::fromLatin1(path.toUtf8().toPercentEncoding()));
    const XMLData view = XMLData::CreateFromString(xml);
    const QFileInfo fallback(QStringLiteral("/fallback"));
    EXPECT_EQ(view.GetFile(QStringLiteral("file"), fallback).filePath(), path);
    EXPECT_EQ(view.GetFile(QStringLiteral("plain"), fallback).filePath(), path); // a bare path is a reference too
    EXPECT_EQ(view.GetFile(QStringLiteral("missing"), fallback).filePath(), "/fallback");
    // Fatal, because the next line dereferences the pointer.
    ASSERT_TRUE(view.GetSmartFile(QStringLiteral("file"), nullptr));
    EXPECT_EQ(view.GetSmartFile(QStringLiteral("file"), nullptr)->GetFile().filePath(), path);
    EXPECT_EQ(view.GetSmartFile(QStringLiteral("missing"), reference), reference);

    // Found, but nothing to rebuild: none, not the default.
    EXPECT_TRUE(mView.GetFile(QStringLiteral("@blank"), fallback).filePath().isEmpty());
    EXPECT_FALSE(mView.GetSmartFile(QStringLiteral("@blank"), reference));
}

TEST_F(XMLDataRootTest, BooleansReadLoosely)
{
    // The default passed is the opposite of the expected answer, so a getter that fell back to it
    // would fail. FALSE, No, off, 0 and 0.0 all read as false.
    for (const char* name : {"f1", "f2", "f3", "f4", "f5"}) {
        EXPECT_FALSE(mView.GetBoolean(QString::fromLatin1(name), true)) << name;
    }
    // Text that is not one of the false forms counts as true, even -1 and abc.
    for (const char* name : {"t1", "t2", "t3", "t4"}) {
        EXPECT_TRUE(mView.GetBoolean(QString::fromLatin1(name), false)) << name;
    }
    EXPECT_TRUE(mView.GetBoolean(QStringLiteral("missing"), true));
    EXPECT_FALSE(mView.GetBoolean(QStringLiteral("missing"), false));
}

TEST_F(XMLDataRootTest, DatesAreSecondsSince1970ShownInLocalTime)
{
    const QDateTime date = mView.GetDate(QStringLiteral("epoch"), QDateTime());
    // The instant is compared in milliseconds since the epoch, which gives 0 in whatever time zone
    // the test runs.
    EXPECT_EQ(date.toMSecsSinceEpoch(), 0);
    EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
    const QDateTime fallback(QDate(2001, 2, 3), QTime(4, 5, 6));
    EXPECT_EQ(mView.GetDate(QStringLiteral("missing"), fallback), fallback);
}

TEST_F(XMLDataRootTest, EmptyElementsAttributesAndMixedContent)
{
    for (const char* name : {"empty", "empty2"}) {
        const QString key = QString::fromLatin1(name);
        // An element without text exists for HasValue, yet GetRawString gives the default and
        // GetRawStrings has no entry for it. HasValue is therefore no promise that a getter will
        // find text.
        EXPECT_TRUE(mView.HasValue(key)) << name;
        EXPECT_EQ(mView.GetRawString(key, QStringLiteral("d")), "d") << name;
        EXPECT_TRUE(mView.GetRawStrings(key).isEmpty()) << name;
    }
    // An attribute with an empty value is found; GetAttribute treats it as missing.
    EXPECT_EQ(mView.GetRawString(QStringLiteral("@blank"), QStringLiteral("d")), "");
    EXPECT_EQ(mView.GetAttribute(QStringLiteral("blank"), QStringLiteral("d")), "d");
    EXPECT_TRUE(mView.HasValue(QStringLiteral("@blank")));
    // Text is taken from the first text child alone: neither inner nor after is added.
    EXPECT_EQ(mView.GetRawString(QStringLiteral("mixed"), QString()), "before");
    EXPECT_FALSE(mView.HasValue(QStringLiteral("missing")));
}

TEST_F(XMLDataRootTest, ArraysMatchItemsInAnyCaseAndDecodeOnlyWhenAsked)
{
    // The empty item keeps its place as an empty string, unlike in GetRawStrings, so positions in
    // the result match positions in the list. The ITEM element is matched too.
    EXPECT_EQ(mView.GetArray(QStringLiteral("list"), QStringLiteral("item"), false, true),
              QStringList({"a%20b", "b", ""}));
    EXPECT_EQ(mView.GetArray(QStringLiteral("list"), QStringLiteral("Item"), true, false),
              QStringList({"a b", "b", ""}));
    EXPECT_TRUE(mView.GetArray(QStringLiteral("missing"), QStringLiteral("item"), false, false).isEmpty());
    XMLData list = mView.GetXMLData(QStringLiteral("list"));
    // An empty first argument means the view's own element is the list.
    EXPECT_EQ(list.GetArray(QString(), QStringLiteral("other"), false, false), QStringList({"z"}));
}

TEST_F(XMLDataRootTest, NodesAndSubViews)
{
    // An empty query names the node the view wraps, and two handles to that node compare equal.
    EXPECT_EQ(mView.GetNode(QString()), mView.GetNode(QString()));
    EXPECT_EQ(mView.GetXMLData(QString()).GetNode(QString()), mView.GetNode(QString()));
    EXPECT_EQ(mView.GetNode(QStringLiteral("version")).Name(), "version");
    EXPECT_TRUE(mView.GetNode(QStringLiteral("missing")).IsNull());
    XMLData list = mView.GetXMLData(QStringLiteral("list"));
    EXPECT_EQ(list.GetElementName(), "list");
    EXPECT_EQ(list.GetRawString(QStringLiteral("other"), QString()), "z");
    EXPECT_FALSE(mView.GetXMLData(QStringLiteral("missing")).Exists());
    EXPECT_EQ(list.GetXMLData(QStringLiteral("other")).ToString(), "<other>z</other>");
    // Three elements match item in some case; the sub-view wraps the first and prints its text
    // still encoded.
    EXPECT_EQ(list.GetXMLData(QStringLiteral("item")).ToString(), "<item>a%20b</item>");
}

TEST_F(XMLDataRootTest, SubViewsKeepTheirDocumentAlive)
{
    // The view of the whole document is a temporary and is gone after this statement. The sub-view
    // must keep the complete tree alive, not just its own branch, as the step up to the parent
    // shows.
    const XMLData item =
        XMLData::CreateFromString(QStringLiteral("<a><b>kept</b></a>")).GetXMLData(QStringLiteral("b"));
    EXPECT_EQ(item.GetNode(QString()).FirstChild().Value(), "kept");
    EXPECT_EQ(item.GetNode(QString()).Parent().Name(), "a");
}

TEST_F(XMLDataRootTest, AnUnsupportedQueryIsAnError)
{
    // Index and descendant steps raise an exception instead of giving the default, so a mistyped
    // query is not mistaken for a missing element.
    EXPECT_THROW(mView.GetRawString(QStringLiteral("item[1]"), QString()), XMLException);
    EXPECT_THROW(mView.HasValue(QStringLiteral("//item")), XMLException);
}

TEST_F(XMLDataTest, AnEmptyViewAnswersWithDefaults)
{
    // A default-constructed view wraps no node. Callers may query it without testing Exists first,
    // which is what makes a failed parse harmless to code that supplies defaults.
    const XMLData empty;
    EXPECT_FALSE(empty.Exists());
    EXPECT_EQ(empty.GetRawString(QStringLiteral("a"), QStringLiteral("d")), "d");
    EXPECT_EQ(empty.GetInteger(QStringLiteral("a"), 5), 5);
    EXPECT_TRUE(empty.GetBoolean(QStringLiteral("a"), true));
    EXPECT_TRUE(empty.GetNode(QString()).IsNull());
    EXPECT_FALSE(empty.HasValue(QStringLiteral("a")));
    EXPECT_TRUE(empty.GetRawStrings(QStringLiteral("a")).isEmpty());
    EXPECT_TRUE(empty.GetArray(QString(), QStringLiteral("a"), false, false).isEmpty());
    EXPECT_EQ(empty.GetAttribute(QStringLiteral("a"), QStringLiteral("d")), "d");
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_EQ(empty.GetElementName(), "");
    EXPECT_FALSE(empty.GetXMLData(QString()).Exists());
}

TEST_F(XMLDataTest, TextThatIsNotXMLGivesAnEmptyViewAndOneLogEntry)
{
    // A null string also gives an empty view, but without a log entry.
    EXPECT_FALSE(XMLData::CreateFromString(QString()).Exists());
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());

    for (const char* text : {"not xml", "<a><b></a>", "<a>", "   "}) {
        // Emptied for each text, so that the count of one below belongs to that text alone.
        DebugLogTesting::Reset();
        const XMLData view = XMLData::CreateFromString(QString::fromLatin1(text));
        EXPECT_FALSE(view.Exists()) << text;
        EXPECT_EQ(view.GetRawString(QStringLiteral("b"), QStringLiteral("d")), "d");
        const QStringList log = DebugLogging::LogLines();
        ASSERT_EQ(log.size(), 1) << text;
        // The pattern spans the entry from start to end and leaves just the digits of the error
        // code open, so a change of wording or blank lines fails here.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^The string could not be parsed as XML\\.\n\n"
                                                      "Defaults will be used if applicable\\.\n\nError Code: \\d+$"))
                        .match(log.first())
                        .hasMatch())
            << log.first().toStdString();
    }
}

// A reader that shows its errors gets the sentence back; nothing is logged
// or shown on the way.
TEST_F(XMLDataTest, ParsingGivesTheSentenceAndNeitherLogsNorShowsIt)
{
    QStringList shown;
    TestSupport::RecordMessages([&](const QString& text) { shown.append(text); });
    // Declared after shown, so it runs first on the way out, even when an ASSERT returns early.
    // The recorder holds a reference to shown and must be removed before that list is destroyed.
    const auto restore = qScopeGuard([] { UserMessage::Install(nullptr); });

    const UserResult<XMLData> parsed = XMLData::ParseString(QStringLiteral("<broken"));
    EXPECT_FALSE(parsed.Value.Exists());
    ASSERT_FALSE(parsed.Ok());
    EXPECT_TRUE(parsed.Error->Sentence.startsWith(QStringLiteral("The string could not be parsed as XML.")));
    // Ok means that no error arose, not that there is a document: a null string is Ok, and so is
    // the missing file further down.
    EXPECT_TRUE(XMLData::ParseString(QString()).Ok());

    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("Broken Feed.xml"));
    {
        // The inner block ends the life of the QFile, which writes out its buffer and closes it
        // before the file is parsed.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<a><b></a>");
    }
    const UserResult<XMLData> read = XMLData::ParseFile(QFileInfo(bad));
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.Error->Sentence.startsWith(QStringLiteral("The file \"Broken Feed.xml\" could not be read.")));
    EXPECT_TRUE(XMLData::ParseFile(QFileInfo(dir.filePath(QStringLiteral("missing.xml")))).Ok());

    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
}

TEST_F(XMLDataTest, FilesParseOrReportWithTheirName)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xml"));
    const QString bad = dir.filePath(QStringLiteral("Broken Feed.xml"));
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In ISO-8859-1 the single byte E9 is é, but alone it is not valid UTF-8, so the result is
        // right only if the declared encoding is honoured.
        file.write(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><?xml-stylesheet href=\"a.xsl\"?><a><b>caf\xE9</b></a>");
    }
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<a><b></a>");
    }
    const XMLData view = XMLData::CreateFromFile(QFileInfo(good));
    EXPECT_EQ(view.GetRawString(QStringLiteral("b"), QString()), QStringLiteral("café"));

    EXPECT_FALSE(XMLData::CreateFromFile(QFileInfo(dir.filePath(QStringLiteral("missing.xml")))).Exists());
    EXPECT_FALSE(XMLData::CreateFromFile(QFileInfo()).Exists());
    // Checked before the broken file is read: a missing file and an empty QFileInfo leave no trace
    // in the log.
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());

    EXPECT_FALSE(XMLData::CreateFromFile(QFileInfo(bad)).Exists());
    const QStringList log = DebugLogging::LogLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("The file \"Broken Feed.xml\" could not be read.\n\n")));
    // The entry for a file has no space between the colon and the number, while the one for a
    // string has, so the two patterns cannot be shared.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\n\nError Code:\\d+$")).match(log.first()).hasMatch());
}

} // namespace

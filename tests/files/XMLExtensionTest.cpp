/*
 * Checks the conversion of QVariantMap values to XML, where elements carry the kind of their value
 * in a datatype attribute, and the way back. The write tests pick single elements out of the
 * produced text, and the read tests feed in XML written by hand. The round-trip tests join both
 * directions and record what changes on the way: integers return as doubles, doubles keep two
 * decimals, and keys are rewritten to fit XML names. Nesting limits, values that cannot be written
 * and the appending of single text elements are covered as well.
 */
#include "files/XMLExtension.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "files/FileReference.h"
#include "files/XMLData.h"
#include "foundation/RuntimeException.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The element a key was written as, straight from the XML text.
XMLNode Element(const QString& xml, const QString& query)
{
    // The query is relative to the root element. value(0) gives a null node when nothing matches,
    // so callers can test for an element that was not written.
    return XMLNode::ParseDocument(xml).XQL(QStringLiteral("/root/") + query).value(0);
}

// Outer blanks are trimmed and each inner one becomes _r, so " my key " turns into my_rkey. A key
// that starts with a digit or a minus sign gets an underscore in front, and a key that is empty
// after trimming becomes a lone underscore. The reader does not undo any of this.
TEST(XMLExtensionSanitize, Table)
{
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {" my key ", "my_rkey"}, {"42", "_42"},        {"3d", "_3d"},      {"", "_"},    {"   ", "_"},
        {"-5", "_-5"},           {"a b c", "a_rb_rc"}, {"plain", "plain"}, {"_x", "_x"}, {"1.5", "_1.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XMLExtension::SanitizeXMLKey(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.key;
    }
}

TEST(XMLExtensionWrite, NothingAndEmpty)
{
    // No dictionary gives an empty string, while an empty dictionary gives a root element without
    // children, so the two stay distinct in the text.
    EXPECT_EQ(XMLExtension::AsXMLString(std::nullopt), "");
    const QString xml = XMLExtension::AsXMLString(QVariantMap());
    const XMLNode root = XMLNode::ParseDocument(xml).XQL(QStringLiteral("/root")).value(0);
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(root.GetAttribute(QStringLiteral("datatype")), "Dictionary");
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(XMLExtensionWrite, ScalarsCarryTheirKindAndText)
{
    QVariantMap values;
    values[QStringLiteral("int")] = 7;
    // Too large for 32 bits, which shows that Integer covers 64-bit values.
    values[QStringLiteral("long")] = qint64(-9000000000);
    values[QStringLiteral("double")] = 3.14159;
    values[QStringLiteral("whole")] = 2.0;
    values[QStringLiteral("single")] = 1.5f;
    values[QStringLiteral("yes")] = true;
    values[QStringLiteral("text")] = QStringLiteral("<a b&c>");
    values[QStringLiteral("nothing")] = QVariant();
    const QString xml = XMLExtension::AsXMLString(values);

    struct Case {
        const char* key;
        const char* datatype;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"int", "Integer", "7"},    {"long", "Integer", "-9000000000"}, {"double", "Double", "3.14"},
        {"whole", "Double", "2"},   {"single", "Single", "1.5"},        {"yes", "Boolean", "true"},
        {"text", "String", "%3Ca%20b%26c%3E"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const XMLNode element = Element(xml, QString::fromLatin1(c.key));
        ASSERT_FALSE(element.IsNull()) << c.key;
        EXPECT_EQ(element.GetAttribute(QStringLiteral("datatype")), QString::fromLatin1(c.datatype)) << c.key;
        EXPECT_EQ(element.FirstChild().Value(), QString::fromLatin1(c.text)) << c.key;
        // The value is a single text node, with no further children beside it.
        EXPECT_EQ(element.ChildCount(), 1) << c.key;
    }
    // An invalid QVariant is left out altogether; no empty element marks its place.
    EXPECT_TRUE(Element(xml, QStringLiteral("nothing")).IsNull());
}

TEST(XMLExtensionRoundTrip, EveryKindNestedInDictionariesAndArrays)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    // Half transparent, so that a round trip which dropped the alpha channel would change the
    // pixel compared below.
    picture.fill(QColor(10, 20, 30, 128));
    const QDateTime date = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));

    QVariantMap inner;
    inner[QStringLiteral("flag")] = false;
    // Mixes a number, a string and a dictionary, so that array items are shown to carry their own
    // kinds.
    inner[QStringLiteral("list")] = QVariantList{1, QStringLiteral("two"), QVariantMap{{QStringLiteral("k"), 3.5}}};

    QVariantMap values;
    values[QStringLiteral("int")] = 7;
    values[QStringLiteral("double")] = 3.14159;
    values[QStringLiteral("single")] = 0.1f;
    values[QStringLiteral("yes")] = true;
    values[QStringLiteral("color")] = QColor(1, 2, 3, 200);
    values[QStringLiteral("date")] = date;
    values[QStringLiteral("text")] = QStringLiteral("<héllo wörld> & 100% + ✓");
    values[QStringLiteral("empty text")] = QString();
    values[QStringLiteral("strings")] = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    values[QStringLiteral("ints")] = QVariant::fromValue(QList<int>{5, 6});
    values[QStringLiteral("inner")] = inner;
    values[QStringLiteral("picture")] = picture;
    values[QStringLiteral("day")] = QDate(2024, 1, 2);
    values[QStringLiteral("nothing")] = QVariant();

    // Writing and reading are chained without a look at the text between them. From here on,
    // lookups must use the rewritten keys.
    const std::optional<QVariantMap> back = XMLExtension::AsDictionaryFromXMLString(XMLExtension::AsXMLString(values));
    ASSERT_TRUE(back);

    EXPECT_EQ(back->value(QStringLiteral("int")).metaType().id(), QMetaType::Double); // integers come back as doubles
    EXPECT_EQ(back->value(QStringLiteral("int")).toDouble(), 7.0);
    // The loss is part of the contract: 3.14159 went in and 3.14 comes out.
    EXPECT_DOUBLE_EQ(back->value(QStringLiteral("double")).toDouble(), 3.14);
    // A float keeps its own kind and is not widened to double, unlike the integer above.
    EXPECT_EQ(back->value(QStringLiteral("single")).metaType().id(), QMetaType::Float);
    EXPECT_EQ(back->value(QStringLiteral("single")).toFloat(), 0.1f);
    EXPECT_EQ(back->value(QStringLiteral("yes")), QVariant(true));
    EXPECT_EQ(back->value(QStringLiteral("color")).value<QColor>(), QColor(1, 2, 3, 200));
    EXPECT_EQ(back->value(QStringLiteral("date")).toDateTime(), date);
    EXPECT_EQ(back->value(QStringLiteral("text")).toString(), values.value(QStringLiteral("text")).toString());
    // The key was "empty text" when written. A null string still gets an element and returns as a
    // string, whereas an invalid QVariant disappears.
    EXPECT_EQ(back->value(QStringLiteral("empty_rtext")), QVariant(QString()));
    // Typed lists lose their type: a QStringList and a QList<int> both return as QVariantList, the
    // latter with doubles inside.
    EXPECT_EQ(back->value(QStringLiteral("strings")).toList(), QVariantList({"a", "b"}));
    EXPECT_EQ(back->value(QStringLiteral("ints")).toList(), QVariantList({5.0, 6.0}));
    const QVariantMap innerBack = back->value(QStringLiteral("inner")).toMap();
    EXPECT_EQ(innerBack.value(QStringLiteral("flag")), QVariant(false));
    const QVariantList listBack = innerBack.value(QStringLiteral("list")).toList();
    // Fatal, since the at calls below need all three items.
    ASSERT_EQ(listBack.size(), 3);
    EXPECT_EQ(listBack.at(0).toDouble(), 1.0);
    EXPECT_EQ(listBack.at(1).toString(), "two");
    EXPECT_EQ(listBack.at(2).toMap().value(QStringLiteral("k")).toDouble(), 3.5);
    const QImage pictureBack = back->value(QStringLiteral("picture")).value<QImage>();
    EXPECT_EQ(pictureBack.size(), picture.size());
    EXPECT_EQ(pictureBack.pixelColor(2, 1), picture.pixelColor(2, 1));
    EXPECT_EQ(back->value(QStringLiteral("day")).toString(), "2024-01-02"); // kept as its text
    // Keys change on the way through; nil values leave no entry.
    EXPECT_FALSE(back->contains(QStringLiteral("empty text")));
    EXPECT_FALSE(back->contains(QStringLiteral("nothing")));
    // One entry fewer, the one for nothing. This also shows that no two keys became equal when
    // they were rewritten, as one would then have replaced the other.
    EXPECT_EQ(back->size(), values.size() - 1);
}

TEST(XMLExtensionRoundTrip, FilesTravelAsReferences)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a file.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QVariantMap values;
    values[QStringLiteral("file")] = QVariant::fromValue(QFileInfo(path));
    values[QStringLiteral("reference")] = QVariant::fromValue(FileReference::Create(QFileInfo(path)));
    // An empty QFileInfo and a null reference are accepted as values but leave no entry, so two of
    // the four keys come back.
    values[QStringLiteral("no file")] = QVariant::fromValue(QFileInfo());
    values[QStringLiteral("no reference")] = QVariant::fromValue(FileReference::Ptr());
    const QString xml = XMLExtension::AsXMLString(values);
    EXPECT_EQ(Element(xml, QStringLiteral("file")).GetAttribute(QStringLiteral("datatype")), "SmartFolderItemBVK");

    const std::optional<QVariantMap> back = XMLExtension::AsDictionaryFromXMLString(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2);
    for (const QString& key : {QStringLiteral("file"), QStringLiteral("reference")}) {
        // A QFileInfo does not return as the type it was written from: both keys now hold a
        // FileReference::Ptr.
        const auto reference = back->value(key).value<FileReference::Ptr>();
        ASSERT_TRUE(reference) << key.toStdString();
        EXPECT_EQ(reference->GetFile().filePath(), path);
    }
}

TEST(XMLExtensionRead, ArraysSortByIndexAndUntypedElementsStayRaw)
{
    // The array items stand out of order and with a gap in their numbers, and most of the other
    // elements hold content that does not fit their datatype.
    const QString xml = QStringLiteral(
        "<root datatype=\"Dictionary\">"
        "<list datatype=\"Array\"><array_1 datatype=\"String\">second</array_1>"
        "<array_0 datatype=\"String\">first</array_0><array_7 datatype=\"Integer\">7</array_7></list>"
        "<raw>a%20b</raw>"
        "<nested datatype=\"String\"><x/>tail</nested>"
        "<flag datatype=\"boolean\">anything</flag>"
        "<badcolor datatype=\"Color\">purple</badcolor>"
        "<nil datatype=\"Nil\"/>"
        "<baddate datatype=\"SQLDateTime\">never</baddate>"
        "<dup datatype=\"String\">one</dup><dup datatype=\"String\">two</dup>"
        "</root>");
    const std::optional<QVariantMap> back = XMLExtension::AsDictionaryFromXMLString(xml);
    ASSERT_TRUE(back);
    // The number in the item's name sets the order but not the position: array_7 lands at position
    // 2, directly after array_1, and no empty items fill the gap.
    EXPECT_EQ(back->value(QStringLiteral("list")).toList(), QVariantList({"first", "second", 7.0}));
    // Without a datatype the text is taken as it stands, with its percent escapes left in.
    EXPECT_EQ(back->value(QStringLiteral("raw")), QVariant(QStringLiteral("a%20b")));
    // The first child is an element, so the text after it is not picked up and the value is an
    // empty string.
    EXPECT_EQ(back->value(QStringLiteral("nested")), QVariant(QString()));
    EXPECT_EQ(back->value(QStringLiteral("flag")), QVariant(true)); // datatype matches in any case
    // A colour that cannot be read becomes black rather than an invalid value.
    EXPECT_EQ(back->value(QStringLiteral("badcolor")).value<QColor>(), QColor(0, 0, 0));
    // A Nil element keeps its key with an invalid value, so contains and isValid give different
    // answers here.
    EXPECT_TRUE(back->contains(QStringLiteral("nil")));
    EXPECT_FALSE(back->value(QStringLiteral("nil")).isValid());
    EXPECT_FALSE(back->value(QStringLiteral("baddate")).isValid());
    // The last of several equal names wins, because each one overwrites the entry before it.
    // XMLData goes the other way and reads the first.
    EXPECT_EQ(back->value(QStringLiteral("dup")), QVariant(QStringLiteral("two")));
}

// One element read on its own, as a caller holding a node of a larger
// document reads it: its kind comes from its own datatype alone.
TEST(XMLExtensionRead, OneElementGivesTheValueOfItsKind)
{
    struct Case {
        const char* element;
        QVariant expected;
    };
    const Case cases[] = {
        {"<v datatype=\"String\">a&amp;b</v>", QStringLiteral("a&b")},
        {"<v datatype=\"Integer\">-12</v>", -12.0},
        {"<v datatype=\"Boolean\">false</v>", false},
        {"<v>untyped</v>", QStringLiteral("untyped")},
        {"<v datatype=\"Array\"><array_1 datatype=\"String\">b</array_1><array_0 datatype=\"String\">a</array_0></v>",
         QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
        {"<v datatype=\"Dictionary\"><k datatype=\"String\">x</k></v>",
         QVariantMap{{QStringLiteral("k"), QStringLiteral("x")}}},
    };
    for (const Case& c : cases) {
        // The texts have no declaration or comment in front, so the first child of the document is
        // the element itself. Its name plays no part in the result.
        const XMLNode element = XMLNode::ParseDocument(QString::fromUtf8(c.element)).FirstChild();
        ASSERT_FALSE(element.IsNull()) << c.element;
        EXPECT_EQ(XMLExtension::FromXML_ParseNode(element), c.expected) << c.element;
    }
}

TEST(XMLExtensionRead, TextThatIsNotXMLGivesNothingAndIsLogged)
{
    DebugLogTesting::Reset();
    // Text of blanks alone counts as no input and is not logged. XMLData::CreateFromString treats
    // the same text as an error and logs it.
    EXPECT_FALSE(XMLExtension::AsDictionaryFromXMLString(QStringLiteral("   ")));
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
    EXPECT_FALSE(XMLExtension::AsDictionaryFromXMLString(QStringLiteral("not <xml")));
    EXPECT_EQ(DebugLogging::LogLines().size(), 1);
    // This suite has no fixture to empty the log, so the test does it before and after its own
    // checks.
    DebugLogTesting::Reset();
}

TEST(XMLExtensionWrite, ObjectsWithoutATypedFormFail)
{
    QVariantMap values;
    values[QStringLiteral("bytes")] = QByteArray("abc");
    // Caught by hand because the message and the number are checked too, which EXPECT_THROW cannot
    // do.
    try {
        XMLExtension::AsXMLString(values);
        FAIL() << "no exception";
    } catch (const RuntimeException& error) {
        EXPECT_EQ(error.Message(), "A value of this kind cannot be written as XML.");
        EXPECT_EQ(error.ErrorNumber(), 13371337);
    }
    // The empty element is already in place when the error is raised.
    XMLNode document = XMLNode::NewDocument();
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    document.AppendChild(root);
    EXPECT_THROW(XMLExtension::ToXMLString_ProcessDataType(root, QStringLiteral("b"), QByteArray("x")),
                 RuntimeException);
    // A caller that catches the exception still holds a tree with the unfinished element in it, so
    // the tree should not be used as if the value had been skipped.
    EXPECT_EQ(root.ChildCount(), 1);

    QVariantMap badName;
    // Rewriting a key does not make every key a valid name: the < stays, and creating the element
    // raises XMLException.
    badName[QStringLiteral("a<b")] = 1;
    EXPECT_THROW(XMLExtension::AsXMLString(badName), XMLException);
}

TEST(XMLExtensionRoundTrip, NestingIsBoundedBothWays)
{
    // Builds XML with the given number of dictionaries nested below the root and one integer in
    // the innermost.
    const auto typed = [](int depth) {
        return QStringLiteral("<root datatype=\"Dictionary\">")
               + QStringLiteral("<d datatype=\"Dictionary\">").repeated(depth)
               + QStringLiteral("<n datatype=\"Integer\">7</n>") + QStringLiteral("</d>").repeated(depth)
               + QStringLiteral("</root>");
    };
    const std::optional<QVariantMap> fits = XMLExtension::AsDictionaryFromXMLString(typed(150));
    ASSERT_TRUE(fits);
    QVariant inner = *fits;
    // Steps down one dictionary per level, so n is found only if all 150 levels were read. A level
    // lost on the way would yield an empty map and the value 0.
    for (int i = 0; i < 150; ++i) {
        inner = inner.toMap().value(QStringLiteral("d"));
    }
    EXPECT_EQ(inner.toMap().value(QStringLiteral("n")).toLongLong(), 7);

    DebugLogTesting::Reset();
    // Input that is too deep gives nothing, as text that is not XML does. The exact limit is left
    // open: the test asks that 150 levels fit and 10000 do not.
    EXPECT_FALSE(XMLExtension::AsDictionaryFromXMLString(typed(10000))); // once overflowed the stack
    DebugLogTesting::Reset();

    QVariantMap deep{{QStringLiteral("n"), 1}};
    for (int i = 0; i < 1000; ++i) {
        // Wraps the map built so far in a new one, so nesting grows by one level per pass, from
        // the inside out.
        deep = QVariantMap{{QStringLiteral("d"), deep}};
    }
    // Writing reports excessive depth with an exception, whereas reading returns no value.
    EXPECT_THROW(XMLExtension::AsXMLString(deep), RuntimeException);
}

TEST(XMLExtensionSetString, AppendsOneNamedTextElement)
{
    XMLNode document = XMLNode::NewDocument();
    XMLNode root = document.CreateElement(QStringLiteral("root"));
    document.AppendChild(root);
    // With true as the last argument the text is percent-encoded, slashes included: ü becomes
    // %C3%BC, its two UTF-8 bytes, and the blank becomes %20.
    XMLExtension::SetString(root, QStringLiteral("path"), QStringLiteral("/home/a b/ü"), true);
    XMLExtension::SetString(root, QStringLiteral("plain"), QStringLiteral("a b"), false);
    // A QByteArray is encoded byte by byte, so FF becomes %FF and not the two bytes of a UTF-8
    // character. The length of 2 is needed because the array starts with a zero byte.
    XMLExtension::SetString(root, QStringLiteral("data"), QByteArray("\x00\xFF", 2), true);
    // An empty text still appends its element, printed as an opening and a closing tag.
    XMLExtension::SetString(root, QStringLiteral("empty"), QString(), true);
    EXPECT_EQ(document.ToString().toStdString(), "<?xml version=\"1.0\"?><root><path>%2Fhome%2Fa%20b%2F%C3%BC</path>"
                                                 "<plain>a b</plain><data>%00%FF</data><empty></empty></root>\n");

    const XMLData view = XMLData::CreateFromString(document.ToString());
    EXPECT_EQ(view.GetURLDecodedString(QStringLiteral("path"), QString(), false), QStringLiteral("/home/a b/ü"));
    // Bytes must be read back with true as the last argument, as they need not form valid UTF-8.
    EXPECT_EQ(view.GetURLDecodedString(QStringLiteral("data"), QString(), true).toLatin1(), QByteArray("\x00\xFF", 2));

    // A document is no node of a document.
    EXPECT_THROW(XMLExtension::SetString(document, QStringLiteral("x"), QStringLiteral("y"), false),
                 NilObjectException);
    // The failed call left nothing behind: the document still has its root as the single child.
    EXPECT_EQ(document.ChildCount(), 1);
}

} // namespace

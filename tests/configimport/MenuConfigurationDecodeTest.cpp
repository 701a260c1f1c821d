/*
 * Checks reading and writing of the JSON menu configuration, from bytes to records and back. Small
 * helpers build the JSON by plain joining, so a case can hold broken syntax, raw bytes or wrong
 * types; Decode must then return a document, or null with one exact sentence in LastError. Other
 * tests send records the opposite way through Encode and EncodedSize, whose answers must agree,
 * and call the nesting scan directly. LastError is shared state that a later call overwrites, so
 * it is read before the next one.
 */
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace MenuConfigurationTransfer;

// Joins the parts as raw JSON, without quoting or checking them. The version is therefore any JSON
// token: 1.0 goes in as a number, while a 1 with its own quotes goes in as a text the decoder must
// refuse. Several pins need their commas from the caller.
QByteArray Envelope(const QByteArray& pins, const QByteArray& exclusions = "", const QByteArray& version = "2")
{
    return "{\"format\": \"com.brenvikapps.vantrel.menu-configuration\", \"version\": " + version + ", \"pins\": ["
           + pins + "], \"exclusions\": [" + exclusions + "]}";
}

// The arguments land between JSON quotes unescaped, so a caller writes JSON escapes itself: a
// label given as a\\nb puts a backslash and an n in the text, and only the decoder turns them into
// a line feed.
QByteArray App(const QByteArray& path, const QByteArray& label = "", const QByteArray& id = "org.example.tool")
{
    return "{\"kind\": \"application\", \"bundleIdentifier\": \"" + id + "\", \"path\": \"" + path + "\", \"label\": \""
           + label + "\"}";
}

// Writes exactly kind, path and label, the full key set of a folder or file pin; an identifier
// among them is refused.
QByteArray Item(const QByteArray& kind, const QByteArray& path, const QByteArray& label = "")
{
    return "{\"kind\": \"" + kind + "\", \"path\": \"" + path + "\", \"label\": \"" + label + "\"}";
}

QByteArray Exclusion(const QByteArray& path, const QByteArray& id = "org.example.tool")
{
    return "{\"bundleIdentifier\": \"" + id + "\", \"path\": \"" + path + "\"}";
}

// Distinct application pins or exclusions, so no path repeats.
QByteArray Numbered(int count, bool exclusions)
{
    QByteArrayList list;
    for (int i = 0; i < count; ++i) {
        // Both kinds count from T0, so 600 pins and 400 exclusions have 400 paths in common. That
        // is allowed, because a path may repeat across the two lists but not within one.
        const QByteArray path = "/Applications/T" + QByteArray::number(i) + ".app";
        list.append(exclusions ? Exclusion(path) : App(path));
    }
    return list.join(',');
}

// Fills up with blanks after the closing brace, which JSON allows, so length is the only
// difference between a text at the limit and one a byte over it. The size has to be at least that
// of the bare envelope.
QByteArray Padded(qint64 size)
{
    QByteArray text = Envelope(App("/Applications/Tool.app"));
    text.append(QByteArray(size - text.size(), ' '));
    return text;
}

// Whole sentences are compared, not fragments or codes, so a change of wording in the decoder has
// to be made here too.
const QString kSize = QStringLiteral("Choose a nonempty configuration no larger than 1 MiB.");
const QString kNesting = QStringLiteral("The configuration contains unsupported JSON nesting.");
const QString kEnvelopeFields = QStringLiteral("The configuration has missing or unsupported fields.");
const QString kVersionType = QStringLiteral("The configuration version must be the number 1 or 2.");
const QString kVersion = QStringLiteral("This configuration version is not supported.");
const QString kKind = QStringLiteral("A pinned item has an invalid kind.");
const QString kUnsupportedKind = QStringLiteral("The configuration contains an unsupported pinned item kind.");
const QString kAppFields = QStringLiteral("A pinned application has an invalid path, identifier, or label.");
const QString kItemFields = QStringLiteral("A pinned file or folder has an invalid path or label.");
const QString kItemVersion = QStringLiteral("File and folder pins require a version 2 menu configuration.");

struct DecodeCase {
    const char* Name;
    QByteArray Text;
    QString Error; // empty: decodes
};

class MenuConfigurationDecode : public ::testing::Test {
protected:
    void SetUp() override { DebugLogTesting::Reset(); }
};

TEST_F(MenuConfigurationDecode, EachRuleRefusesWithItsSentence)
{
    // Placed inside a label, where brackets are text and add no nesting level.
    const QByteArray eightDeep = "[[[[[[[[[";
    const QByteArray label256 = QByteArray(256, 'x');
    // This letter takes two bytes in UTF-8, so the label has 256 characters in 512 bytes and would
    // be refused if its length were measured in bytes.
    const QByteArray wide256 = QString(256, QChar(0x00E9)).toUtf8();
    // Each face is one code point, two UTF-16 units and four bytes, which makes 256 code points,
    // 512 units and 1,024 bytes. Only a count of code points accepts this label and refuses one
    // face more.
    const QByteArray faces256 = QString::fromUcs4(std::u32string(256, U'\U0001F600').c_str()).toUtf8();
    // The sentences also pin down the order of the checks. An object around seven arrays is eight
    // levels deep and passes the nesting scan, so it is refused only for its fields; an eighth
    // array makes nine levels and stops at the scan. A folder in version 1 is refused for its
    // version even if it also has a key too many. The item limit covers both lists together: 600
    // pins and 400 exclusions pass, one exclusion more does not.
    const QList<DecodeCase> cases = {
        {"empty", "", kSize},
        {"exactly 1 MiB", Padded(kMaximumBytes), QString()},
        {"one byte more", Padded(kMaximumBytes + 1), kSize},
        {"Latin-1 letter", Envelope(App("/Applications/Caf\xE9.app")),
         QStringLiteral("The configuration must use valid UTF-8 text.")},
        {"overlong slash", Envelope(App("/Applications/\xC0\xAF.app")),
         QStringLiteral("The configuration must use valid UTF-8 text.")},
        {"surrogate", Envelope(App("/Applications/\xED\xA0\x80.app")),
         QStringLiteral("The configuration must use valid UTF-8 text.")},
        {"above U+10FFFF", Envelope(App("/Applications/\xF4\x90\x80\x80.app")),
         QStringLiteral("The configuration must use valid UTF-8 text.")},
        {"cut short at the end", Envelope("") + "\xE2\x82",
         QStringLiteral("The configuration must use valid UTF-8 text.")},
        {"brackets in a string", Envelope(App("/Applications/Tool.app", eightDeep + "\\\"[[[[")), QString()},
        {"eight levels", "{\"a\":[[[[[[[1]]]]]]]}",
         QStringLiteral("The configuration has missing or unsupported fields.")},
        {"nine levels", "{\"a\":[[[[[[[[1]]]]]]]]}", kNesting},
        {"starts with a closing bracket", "]" + Envelope(""), kNesting},
        {"syntax error", Envelope(App("/Applications/Tool.app")) + "x",
         QStringLiteral("The configuration is not valid JSON. Garbage at the end of the document.")},
        {"duplicate key",
         "{\"format\": \"com.brenvikapps.vantrel.menu-configuration\", \"version\": 2, \"version\": 2, "
         "\"pins\": [], \"exclusions\": []}",
         QStringLiteral("The configuration is not valid JSON. A JSON object contains the same key more than once.")},
        {"duplicate key in a record", Envelope("{\"kind\": \"separator\", \"kind\": \"separator\"}"),
         QStringLiteral("The configuration is not valid JSON. A JSON object contains the same key more than once.")},
        // Told before any rule the folded record breaks.
        {"duplicate key in a refused record", Envelope("{\"kind\": \"separator\", \"kind\": \"Folder\"}"),
         QStringLiteral("The configuration is not valid JSON. A JSON object contains the same key more than once.")},
        {"duplicate key in a nested value", Envelope("{\"kind\": {\"a\": 1, \"a\": 2}}"),
         QStringLiteral("The configuration is not valid JSON. A JSON object contains the same key more than once.")},
        {"byte-order mark", "\xEF\xBB\xBF" + Envelope(""), QString()},
        {"top-level array", "[]", QStringLiteral("The configuration must contain one JSON object.")},
        {"fifth key", Envelope("").replace("{\"format\"", "{\"x\": 1, \"format\""), kEnvelopeFields},
        {"capital Format", Envelope("").replace("\"format\"", "\"Format\""), kEnvelopeFields},
        {"format too long", Envelope("").replace("com.brenvikapps", QByteArray(101, 'c')),
         QStringLiteral("The configuration format is invalid.")},
        {"other format", Envelope("").replace("configuration\"", "configuration \""),
         QStringLiteral("This file is not a Vantrel configuration.")},
        {"version text", Envelope("", "", "\"1\""), kVersionType},
        {"version true", Envelope("", "", "true"), kVersionType},
        {"version 1.0", Envelope("", "", "1.0"), QString()},
        {"version 2e0", Envelope("", "", "2e0"), QString()},
        {"version 1.5", Envelope("", "", "1.5"), kVersion},
        {"version 3", Envelope("", "", "3"), kVersion},
        {"pins object", Envelope("").replace("\"pins\": []", "\"pins\": {}"),
         QStringLiteral("The configuration lists must be JSON arrays.")},
        {"1,000 items", Envelope(Numbered(600, false), Numbered(400, true)), QString()},
        {"1,001 items", Envelope(Numbered(600, false), Numbered(401, true)),
         QStringLiteral("A configuration can contain at most 1,000 items.")},
        {"pin not an object", Envelope("\"x\""), QStringLiteral("A pinned item must be a JSON object.")},
        {"kind missing", Envelope("{\"path\": \"/x\"}"), kKind},
        {"kind a number", Envelope("{\"kind\": 1}"), kKind},
        {"kind of 21 characters", Envelope("{\"kind\": \"" + QByteArray(21, 'a') + "\"}"), kKind},
        {"kind Separator", Envelope("{\"kind\": \"Separator\"}"), kUnsupportedKind},
        {"kind Application", Envelope("{\"kind\": \"Application\"}"), kUnsupportedKind},
        {"separator with a label", Envelope("{\"kind\": \"separator\", \"label\": \"\"}"),
         QStringLiteral("A separator contains unsupported fields.")},
        {"application without label",
         Envelope("{\"kind\": \"application\", \"bundleIdentifier\": \"a\", \"path\": "
                  "\"/A.app\"}"),
         QStringLiteral("A pinned application has missing or unsupported fields.")},
        {"application not a bundle", Envelope(App("/Applications/Tool")), kAppFields},
        {"application relative", Envelope(App("Applications/Tool.app")), kAppFields},
        {"application empty identifier", Envelope(App("/Applications/Tool.app", "", "")), kAppFields},
        {"label with a tab", Envelope(App("/Applications/Tool.app", "a\\tb")), QString()},
        {"label with a line feed", Envelope(App("/Applications/Tool.app", "a\\nb")), kAppFields},
        {"folder label with a line feed", Envelope(Item("folder", "/Work", "a\\nb")), kItemFields},
        // Texts the preference store could not write: taken, they would fail
        // at every save.
        {"label with an escape character", Envelope(App("/Applications/Tool.app", "A\\u001bB")), kAppFields},
        {"label with a lone high surrogate", Envelope(App("/Applications/Tool.app", "A\\ud800B")), kAppFields},
        {"label with a lone low surrogate", Envelope(App("/Applications/Tool.app", "A\\udc00B")), kAppFields},
        {"label with U+FFFF", Envelope(App("/Applications/Tool.app", "A\\uffffB")), kAppFields},
        {"label with U+FFFE",
         Envelope(App("/Applications/Tool.app", "A\xEF\xBF\xBE"
                                                "B")),
         kAppFields},
        {"label with a pair", Envelope(App("/Applications/Tool.app", "\\ud83d\\ude00")), QString()},
        {"label with DEL", Envelope(App("/Applications/Tool.app", "A\x7F")), QString()},
        {"path with an escape character", Envelope(App("/Applications/T\\u001bool.app")), kAppFields},
        {"identifier with a lone surrogate", Envelope(App("/Applications/Tool.app", "", "org.\\ud800")), kAppFields},
        {"folder path with U+FFFF", Envelope(Item("folder", "/W\\uffff")), kItemFields},
        {"exclusion identifier with a bell", Envelope("", Exclusion("/Applications/Tool.app", "a\\u0007")),
         QStringLiteral("An excluded application has an invalid path or identifier.")},
        {"label of 256", Envelope(App("/Applications/Tool.app", label256)), QString()},
        {"label of 257", Envelope(App("/Applications/Tool.app", label256 + "x")), kAppFields},
        {"label of 256 wide letters", Envelope(App("/Applications/Tool.app", wide256)), QString()},
        // Counted in code points, not in UTF-16 units.
        {"label of 256 faces", Envelope(App("/Applications/Tool.app", faces256)), QString()},
        {"label of 257 faces", Envelope(App("/Applications/Tool.app", faces256 + "\xF0\x9F\x98\x80")), kAppFields},
        {"folder in version 1", Envelope(Item("folder", "/Work"), "", "1"), kItemVersion},
        {"folder with a fifth key in version 1",
         Envelope("{\"kind\": \"folder\", \"path\": \"/W\", \"label\": \"\", \"x\": 1}", "", "1"), kItemVersion},
        {"folder with an identifier", Envelope("{\"kind\": \"folder\", \"path\": \"/W\", \"bundleIdentifier\": \"a\"}"),
         QStringLiteral("A pinned file or folder has missing or unsupported fields.")},
        {"empty folder path", Envelope(Item("folder", "")), kItemFields},
        {"repeated application", Envelope(App("/Applications/Tool.app") + "," + App("/Applications/Tool.app/")),
         QStringLiteral("The configuration contains the same pinned application path more than once.")},
        {"folder after an application",
         Envelope(App("/Applications/Tool.app") + "," + Item("folder", "/Applications/Tool.app")),
         QStringLiteral("The configuration contains the same pinned path more than once.")},
        {"paths differing in case", Envelope(App("/Applications/Tool.app") + "," + App("/Applications/tool.app")),
         QString()},
        {"pin and exclusion alike", Envelope(App("/Applications/Tool.app"), Exclusion("/Applications/Tool.app")),
         QString()},
        {"exclusion not an object", Envelope("", "1"),
         QStringLiteral("An excluded application must be a JSON object.")},
        {"exclusion with a kind",
         Envelope("", "{\"kind\": \"application\", \"bundleIdentifier\": \"a\", \"path\": \"/A.app\"}"),
         QStringLiteral("An excluded application has missing or unsupported fields.")},
        {"exclusion not a bundle", Envelope("", Exclusion("/Applications/Tool")),
         QStringLiteral("An excluded application has an invalid path or identifier.")},
        {"repeated exclusion", Envelope("", Exclusion("/A.app") + "," + Exclusion("/A.app//")),
         QStringLiteral("The configuration contains the same excluded application path more than once.")},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const DocumentRef document = Decode(c.Text);
        // Decodable texts follow refused ones in the table, so an empty sentence here also shows
        // that a success clears the earlier one.
        EXPECT_EQ(LastError(), c.Error) << LastError().toStdString();
        EXPECT_EQ(document == nullptr, !c.Error.isEmpty());
        if (!c.Error.isEmpty()) {
            // The log is not cleared between cases, so index 0 has to be the newest line; in
            // oldest-first order the first refusal would stay there.
            EXPECT_EQ(DebugLogging::LogLines().value(0), QStringLiteral("Vantrel configuration: ") + c.Error);
        }
    }
}

TEST_F(MenuConfigurationDecode, RecordsComeBackNormalisedInFileOrder)
{
    // The folder and file pins need version 2. The envelope is built with 1.0, and the replace,
    // which finds that text nowhere else, turns it into 2 before decoding.
    const DocumentRef document = Decode(Envelope(App("/Applications/Tool.APP/", "Mine") + ",{\"kind\": \"separator\"},"
                                                     + Item("folder", "//") + ","
                                                     + Item("file", "/Work/notes.txt///", "Notes"),
                                                 Exclusion("/Applications/Chess.app/", "org.example.chess"), "1.0")
                                            .replace("1.0", "2"));
    ASSERT_NE(document, nullptr) << LastError().toStdString();
    EXPECT_EQ(document->FormatVersion, 2);
    // Separators and exclusions count as entries too: four pins and one exclusion.
    EXPECT_EQ(document->EntryCount(), 5);
    ASSERT_EQ(document->Pins.size(), 4);
    const QVariantMap app = document->Pins.at(0).toMap();
    // The trailing slash goes, the letter case stays. The capital APP also shows that the bundle
    // ending is matched without regard to case.
    EXPECT_EQ(app.value("path").toString(), QStringLiteral("/Applications/Tool.APP"));
    EXPECT_EQ(app.value("label").toString(), QStringLiteral("Mine"));
    // QVariantMap keeps its keys sorted, so this compares the full key set, not the order in the
    // text.
    EXPECT_EQ(app.keys(), (QStringList{"bundleIdentifier", "kind", "label", "path"}));
    EXPECT_EQ(document->Pins.at(1).toMap(), (QVariantMap{{"kind", "separator"}}));
    // Trimming slashes stops at the root: two slashes become one, not an empty path.
    EXPECT_EQ(document->Pins.at(2).toMap().value("path").toString(), QStringLiteral("/"));
    EXPECT_EQ(document->Pins.at(3).toMap().value("kind").toString(), QStringLiteral("file"));
    EXPECT_EQ(document->Pins.at(3).toMap().value("path").toString(), QStringLiteral("/Work/notes.txt"));
    EXPECT_EQ(document->Exclusions.at(0).toMap(),
              (QVariantMap{{"bundleIdentifier", "org.example.chess"}, {"path", "/Applications/Chess.app"}}));

    // An application pin is allowed in version 1, and 1.0 is read as the whole number 1.
    const DocumentRef first = Decode(Envelope(App("/A.app"), "", "1.0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FormatVersion, 1);
}

TEST_F(MenuConfigurationDecode, TheNestingScanIgnoresStringsAndEscapedQuotes)
{
    // Eight levels is the last depth allowed, nine the first refused.
    EXPECT_TRUE(HasBoundedNesting("[[[[[[[[]]]]]]]]"));
    EXPECT_FALSE(HasBoundedNesting("[[[[[[[[[]]]]]]]]]"));
    // The escaped quote does not end the string, so the brackets after it are text and the depth
    // stays at one.
    EXPECT_TRUE(HasBoundedNesting("[\"\\\"[[[[[[[[[[\"]"));
    // A closing bracket with nothing open is refused by the scan itself.
    EXPECT_FALSE(HasBoundedNesting("}"));
    EXPECT_TRUE(HasBoundedNesting("[[[")); // left to the reader
    // An escape, a quote or a bracket is seen wherever it stands.
    const QByteArray nine("[[[[[[[[[]]]]]]]]]");
    // Shifts the telling bytes through offsets 0 to 39. A scan that took several bytes in one step
    // could otherwise pass at one alignment and miss a quote or bracket at another.
    for (int before = 0; before < 40; ++before) {
        const QByteArray filler(before, 'a');
        const QByteArray blanks(before, ' ');
        // One backslash escapes the quote, so all nine levels lie inside the string.
        EXPECT_TRUE(HasBoundedNesting("[\"" + filler + "\\\"" + nine + filler + "\"]")) << before;
        // Two backslashes are one escaped backslash, so the quote after them does end the string;
        // the brackets then count, nine levels on top of the outer one.
        EXPECT_FALSE(HasBoundedNesting("[\"" + filler + "\\\\\"" + nine + "]")) << before;
        EXPECT_FALSE(HasBoundedNesting("[\"" + filler + "\"" + nine + "]")) << before;
        EXPECT_FALSE(HasBoundedNesting(blanks + nine + blanks)) << before;
        EXPECT_TRUE(HasBoundedNesting(blanks + "[" + blanks + "\"" + filler + nine + "\"]")) << before;
    }
}

TEST_F(MenuConfigurationDecode, EncodingWritesTheCheckedRecordsAsVersion2)
{
    QByteArray text = Encode({}, {});
    ASSERT_FALSE(text.isEmpty());
    QJsonObject envelope = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(envelope.value("version").toInt(), 2);
    EXPECT_TRUE(envelope.value("pins").toArray().isEmpty());
    EXPECT_TRUE(text.contains('\n')); // indented

    // Encoding applies the same path rule as decoding: the closing slash is dropped before the
    // record is written.
    const QVariantMap pin{{"kind", "folder"}, {"path", "/Work/"}, {"label", ""}};
    text = Encode({pin}, {});
    envelope = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(envelope.value("pins").toArray().at(0).toObject().value("path").toString(), QStringLiteral("/Work"));
    EXPECT_TRUE(LastError().isEmpty());

    // The size has to be exactly that of the text Encode returned for the same lists, indentation
    // included.
    EXPECT_EQ(EncodedSize({pin}, {}), text.size());
    EXPECT_TRUE(LastError().isEmpty());

    // Records to encode are checked like decoded ones. Failure shows as an empty text from Encode
    // and as -1 from EncodedSize, with the same sentence from both.
    EXPECT_TRUE(Encode({QVariantMap{{"kind", "Folder"}}}, {}).isEmpty());
    EXPECT_EQ(LastError(), kUnsupportedKind);
    EXPECT_EQ(EncodedSize({QVariantMap{{"kind", "Folder"}}}, {}), -1);
    EXPECT_EQ(LastError(), kUnsupportedKind);
    // Labels of 256 faces, four bytes each, take 1,000 records past 1 MiB.
    const QString faces = QString::fromUcs4(std::u32string(256, U'\U0001F600').c_str());
    QVariantList wide;
    // 1,000 records stay within the item limit, so only the size can refuse them. The labels alone
    // take 1,000 times 1,024 bytes, 24,576 short of 1 MiB; 25 bytes of keys, path and indentation
    // per record are enough to pass it.
    for (int i = 0; i < 1000; ++i) {
        wide.append(QVariantMap{{"kind", "folder"}, {"path", QStringLiteral("/F%1").arg(i)}, {"label", faces}});
    }
    EXPECT_TRUE(Encode(wide, {}).isEmpty());
    EXPECT_EQ(LastError(), QStringLiteral("The exported configuration would exceed 1 MiB."));
    EXPECT_EQ(EncodedSize(wide, {}), -1);
    EXPECT_EQ(LastError(), QStringLiteral("The exported configuration would exceed 1 MiB."));
    wide.removeLast();
    // 600 labels take 614,400 bytes, which leaves room for the rest, so both functions should
    // succeed. Had both failed, -1 and 0 would not match.
    wide.resize(600);
    EXPECT_EQ(EncodedSize(wide, {}), Encode(wide, {}).size());
    // A decoded document encodes to a text that decodes to the same records.
    const DocumentRef document = Decode(Envelope(App("/A.app/", "x"), Exclusion("/B.app")));
    ASSERT_NE(document, nullptr);
    // The first decode has already dropped the slash of the application path, so the second must
    // give equal records.
    const DocumentRef again = Decode(Encode(document->Pins, document->Exclusions));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pins, document->Pins);
    EXPECT_EQ(again->Exclusions, document->Exclusions);
}

// A byte-order mark heading a string is part of it, written raw or escaped,
// so a record reads as it is written and comes back the same.
TEST_F(MenuConfigurationDecode, AMarkOpeningAStringIsKept)
{
    const QString marked = QChar(0xFEFF) + QStringLiteral("Tools");
    // One label has the mark as its three raw bytes, the other as a JSON escape; both must decode
    // to the same character.
    for (const QByteArray& label : {QByteArray("\xEF\xBB\xBFTools"), QByteArray("\\uFEFFTools")}) {
        const DocumentRef document = Decode(Envelope(App("/A.app", label)));
        ASSERT_NE(document, nullptr) << LastError().toStdString();
        EXPECT_EQ(document->Pins.at(0).toMap().value("label").toString(), marked);
        // If the mark were lost in writing or in the second reading, the label would come back as
        // plain Tools.
        const DocumentRef again = Decode(Encode(document->Pins, document->Exclusions));
        ASSERT_NE(again, nullptr) << LastError().toStdString();
        EXPECT_EQ(again->Pins, document->Pins);
    }
    // Inside a string, after an escape, or with an escaped quote before it.
    const DocumentRef inner = Decode(Envelope(App("/A.app", "a\\t\xEF\xBB\xBF\\\"\xEF\xBB\xBF")));
    ASSERT_NE(inner, nullptr) << LastError().toStdString();
    // Expected in order: a, a tab, the mark, a quote, the mark. Neither escape may make the reader
    // lose or shift a mark behind it.
    EXPECT_EQ(inner->Pins.at(0).toMap().value("label").toString(),
              QStringLiteral("a\t") + QChar(0xFEFF) + QLatin1Char('"') + QChar(0xFEFF));
    // A key with a mark in front is another key.
    EXPECT_EQ(Decode(Envelope("{\"\xEF\xBB\xBFkind\": \"separator\"}")), nullptr);
    // The record has a key, but none that is exactly kind, so it fails like one without a kind.
    EXPECT_EQ(LastError(), kKind);
}

// The bytes an export writes, escapes, key order and number included: a
// file written before stays byte for byte what the program writes now.
TEST_F(MenuConfigurationDecode, AnExportKeepsItsBytes)
{
    // Mixes characters that must be escaped, namely the quotes, the backslash and the tab, with
    // ones that must be written as they are in UTF-8: the slash, the accented letter, the euro
    // sign, U+2028, the face, DEL and the leading mark.
    const QString label = QChar(0xFEFF) + QStringLiteral("Say \"hi\" \\ to/caf\u00E9\t\u20AC \u2028")
                          + QString::fromUcs4(U"\U0001F600") + QChar(0x7F);
    // The first path ends in a slash that the written text lacks, and the maps sort their keys
    // whatever order they are listed in here.
    const QVariantList pins = {
        QVariantMap{{"kind", "application"},
                    {"bundleIdentifier", "org.example.tool"},
                    {"path", "/Apps/Tool.app/"},
                    {"label", label}},
        QVariantMap{{"kind", "separator"}},
        QVariantMap{{"kind", "folder"}, {"path", "/Work"}, {"label", ""}},
        QVariantMap{{"kind", "file"}, {"path", "/Work/notes.txt"}, {"label", "Notes"}},
    };
    const QVariantList exclusions = {
        QVariantMap{{"bundleIdentifier", "org.example.chess"}, {"path", "/Apps/Chess.app"}}};
    // Keys stand in alphabetical order at both levels, so exclusions come before format and pins.
    // Indentation is four spaces a level, and the text ends in a line feed. It is compared as
    // bytes, since parsing it back would hide a change in any of these.
    const QByteArray written = "{\n"
                               "    \"exclusions\": [\n"
                               "        {\n"
                               "            \"bundleIdentifier\": \"org.example.chess\",\n"
                               "            \"path\": \"/Apps/Chess.app\"\n"
                               "        }\n"
                               "    ],\n"
                               "    \"format\": \"com.brenvikapps.vantrel.menu-configuration\",\n"
                               "    \"pins\": [\n"
                               "        {\n"
                               "            \"bundleIdentifier\": \"org.example.tool\",\n"
                               "            \"kind\": \"application\",\n"
                               "            \"label\": \"\xEF\xBB\xBFSay \\\"hi\\\" \\\\ to/caf\xC3\xA9\\t\xE2\x82\xAC "
                               "\xE2\x80\xA8\xF0\x9F\x98\x80\x7F\",\n"
                               "            \"path\": \"/Apps/Tool.app\"\n"
                               "        },\n"
                               "        {\n"
                               "            \"kind\": \"separator\"\n"
                               "        },\n"
                               "        {\n"
                               "            \"kind\": \"folder\",\n"
                               "            \"label\": \"\",\n"
                               "            \"path\": \"/Work\"\n"
                               "        },\n"
                               "        {\n"
                               "            \"kind\": \"file\",\n"
                               "            \"label\": \"Notes\",\n"
                               "            \"path\": \"/Work/notes.txt\"\n"
                               "        }\n"
                               "    ],\n"
                               "    \"version\": 2\n"
                               "}\n";
    EXPECT_EQ(Encode(pins, exclusions), written);
    // Measured on a text with escapes and multi-byte characters, where counting characters would
    // give another number.
    EXPECT_EQ(EncodedSize(pins, exclusions), written.size());
    // An empty list still spans two lines, with its closing bracket on a line of its own.
    EXPECT_EQ(Encode({}, {}), "{\n"
                              "    \"exclusions\": [\n"
                              "    ],\n"
                              "    \"format\": \"com.brenvikapps.vantrel.menu-configuration\",\n"
                              "    \"pins\": [\n"
                              "    ],\n"
                              "    \"version\": 2\n"
                              "}\n");
}

} // namespace

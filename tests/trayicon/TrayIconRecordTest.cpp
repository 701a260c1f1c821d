/*
 * Pins which stored preference values can become a tray icon choice, and the exact sentence given
 * for those that cannot. A table of property list values runs through ChoiceFromRecord, where
 * Refusal turns a thrown exception into text that can be compared with the expected sentence. A
 * second table feeds raw bytes to UTF8ScalarCount, which counts the characters of a label and
 * answers -1 for bytes that do not make a valid one. The last test looks at the titles and search
 * text of finished choices.
 */
#include "IconPictures.h"
#include "TrayIconFixture.h"

#include "foundation/PlistConversion.h"
#include "foundation/RuntimeException.h"

namespace {

using TestSupport::EncodedPicture;
using TestSupport::IconRecord;
using TestSupport::PlistValue;
using namespace TrayIconController;

QString Base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// A canonical encoding that needs padding, with the padding left off.
QString UnpaddedBase64(QByteArray bytes)
{
    // Only a length that is not a multiple of three needs padding, so one zero byte is added when
    // the length is a multiple. Nine bytes become ten, which encode to sixteen characters ending
    // in two equals signs, and fourteen remain. The argument is a copy, so the caller's bytes do
    // not change.
    while (bytes.size() % 3 == 0) {
        bytes.append('\0');
    }
    return Base64(bytes).remove(QLatin1Char('='));
}

// Builds the four-field record by hand so that a test can give the version a wrong type or spell
// the kind key differently. The other fields are valid, which leaves the changed one as the only
// reason for a refusal.
PlistValue Record(const PlistValue& version, const QString& kindKey = QStringLiteral("kind"))
{
    return PlistValue::FromDictionary({{QStringLiteral("version"), version},
                                       {QStringLiteral("id"), PlistValue::FromString(QStringLiteral("text"))},
                                       {kindKey, PlistValue::FromString(QStringLiteral("text"))},
                                       {QStringLiteral("value"), PlistValue::FromString(QStringLiteral("A"))}});
}

// One row of the record table. Name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct RecordCase {
    const char* Name;
    PlistValue Stored;
    // The sentence it is refused with; empty when it is accepted.
    const char* Refusal;
};

// The sentence a stored value is refused with, empty when it reads.
QString Refusal(const PlistValue& stored)
{
    // The conversion from the property list stands inside the try as well, so a refusal there is
    // reported like one from the reader. An exception of another type is not caught and fails the
    // test.
    try {
        ChoiceFromRecord(PlistConversion::ValueFromPlist(stored));
        return QString();
    } catch (const RuntimeException& exception) {
        return exception.Message();
    }
}

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class TrayIconRecordTest : public TestSupport::TrayIconFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(TrayIconRecordTest, ReadsOnlyRecordsThatPassEveryRule)
{
    EXPECT_EQ(Refusal(GetParam().Stored), QString::fromUtf8(GetParam().Refusal));
}

// The four required fields are valid here, so the refusal comes from the extra key alone: unknown
// fields are not ignored.
PlistValue WithFifthKey()
{
    PlistValue record = IconRecord(QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("A"));
    record.Add(QStringLiteral("title"), PlistValue::FromString(QStringLiteral("A")));
    return record;
}

// Counts copies of the given text, not UTF-16 units: 32 copies of an emoji outside the basic plane
// make a QString of size 64 but only 32 scalars.
QString Scalars(int count, const QString& one)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += one;
    }
    return text;
}

const char* const kFields = "The saved icon preference has missing or unsupported fields.";
// Length, blanks, tabs, line separators and broken surrogates share this sentence, so the name of
// the case tells which rule is meant.
const char* const kLabel = "Use a short emoji or text label on one line.";
const char* const kNotPng = "The saved custom icon must be a normalized PNG image.";

// The limits are met from both sides. Label32 is 32 scalars of four bytes, 128 bytes in all, and
// passes; 33 one-byte letters fail on the scalar count although they are short. A version of 1 may
// be an integer or a real, but not text or a boolean. A tab passes in an ID and fails in a label.
// The line break in the Base64 text is met as a control character before the decoding, hence its
// different sentence.
INSTANTIATE_TEST_SUITE_P(
    Records, TrayIconRecordTest,
    ::testing::Values(
        RecordCase{"Text", IconRecord("text", "text", "A"), ""}, RecordCase{"FifthKey", WithFifthKey(), kFields},
        RecordCase{"CapitalisedKindKey", Record(PlistValue::FromReal(1), QStringLiteral("Kind")), kFields},
        RecordCase{"NotADictionary", PlistValue::FromString(QStringLiteral("text")),
                   "The saved icon preference is unreadable."},
        RecordCase{"VersionInteger1", Record(PlistValue::FromInteger(1)), ""},
        RecordCase{"VersionReal1", Record(PlistValue::FromReal(1.0)), ""},
        RecordCase{"Version2", Record(PlistValue::FromInteger(2)),
                   "The saved icon preference belongs to an unsupported Vantrel version."},
        RecordCase{"VersionText", Record(PlistValue::FromString(QStringLiteral("1"))),
                   "The saved icon preference version is invalid."},
        RecordCase{"VersionBoolean", Record(PlistValue::FromBoolean(true)),
                   "The saved icon preference version is invalid."},
        RecordCase{"CapitalisedKind", IconRecord("text", "Text", "A"),
                   "This saved icon type is not supported by this Vantrel version."},
        RecordCase{"CapitalisedDefaultId", IconRecord("Default", "default", ""), ""},
        RecordCase{"DefaultWithValue", IconRecord("default", "default", "x"), "The default icon record is invalid."},
        RecordCase{"IdWithTab", IconRecord("my\tid", "text", "A"), ""},
        RecordCase{"IdWithLineFeed", IconRecord("my\nid", "text", "A"),
                   "An icon field contains unsupported control characters."},
        RecordCase{"SymbolWithDots", IconRecord("s", "symbol", "org.gnome.Settings"), ""},
        RecordCase{"SymbolWithBlank", IconRecord("s", "symbol", "org.gnome Settings"),
                   "The system symbol name contains unsupported characters."},
        RecordCase{"Symbol257", IconRecord("s", "symbol", QString(257, QLatin1Char('a'))),
                   "The system symbol name is invalid."},
        RecordCase{"Label32", IconRecord("text", "text", Scalars(32, QStringLiteral("\U0001F600"))), ""},
        RecordCase{"Label33", IconRecord("text", "text", Scalars(33, QStringLiteral("a"))), kLabel},
        RecordCase{"Label129Bytes", IconRecord("text", "text", Scalars(32, QStringLiteral("\U0001F600")) + "a"),
                   kLabel},
        RecordCase{"LabelLineSeparator", IconRecord("text", "emoji", QStringLiteral("a\u2028b")), kLabel},
        RecordCase{"LabelTab", IconRecord("text", "glyph", QStringLiteral("a\tb")), kLabel},
        RecordCase{"LabelBlanks", IconRecord("text", "text", QStringLiteral("   ")), kLabel},
        RecordCase{"LabelLoneSurrogate", IconRecord("text", "text", QString(QChar(0xD83D))), kLabel},
        RecordCase{"Png128", IconRecord("custom", "custom", Base64(EncodedPicture(128, 128, "PNG"))), ""},
        RecordCase{"Png36", IconRecord("custom", "custom", Base64(EncodedPicture(36, 36, "PNG"))), ""},
        RecordCase{"Png64", IconRecord("custom", "custom", Base64(EncodedPicture(64, 64, "PNG"))),
                   "The saved custom icon has invalid dimensions."},
        RecordCase{"Jpeg", IconRecord("custom", "custom", Base64(EncodedPicture(128, 128, "JPEG"))), kNotPng},
        RecordCase{"Base64WithoutPadding",
                   IconRecord("custom", "custom", UnpaddedBase64(EncodedPicture(128, 128, "PNG"))),
                   "The saved custom image encoding is invalid."},
        RecordCase{"Base64WithLineBreaks",
                   IconRecord("custom", "custom",
                              Base64(EncodedPicture(128, 128, "PNG")).insert(64, QLatin1Char('\n'))),
                   "An icon field contains unsupported control characters."},
        RecordCase{"Base64OutsideAlphabet", IconRecord("custom", "custom", QStringLiteral("a*b=")),
                   "The saved custom image is invalid."},
        RecordCase{"CustomEmpty", IconRecord("custom", "custom", QString()),
                   "The saved custom image exceeds its size limit."}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.Name); });

// One row of the byte table. Count is the number of scalars expected, or -1 when the bytes must be
// refused.
struct ScalarCase {
    const char* Name;
    QByteArray Bytes;
    int Count;
};

class TrayIconScalarTest : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(TrayIconScalarTest, CountsTheScalarsOfAShortOneLineLabel)
{
    EXPECT_EQ(UTF8ScalarCount(GetParam().Bytes), GetParam().Count);
}

// Empty input gives -1 and not 0. The overlong rows all spell the slash, 0x2F, in more bytes than
// it needs. ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past
// the last code point. C2 85 and E2 80 A9 are well formed, but they encode the control U+0085 and
// the paragraph separator U+2029, which a one-line label may not hold.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TrayIconScalarTest,
    ::testing::Values(ScalarCase{"Ascii", "abc", 3},
                      ScalarCase{"ThirtyTwoFourByteEmoji", QByteArray("\xF0\x9F\x98\x80").repeated(32), 32},
                      ScalarCase{"ThirtyThreeScalars", QByteArray("a").repeated(33), -1}, ScalarCase{"Empty", "", -1},
                      ScalarCase{"OverlongTwoBytes", "\xC0\xAF", -1},
                      ScalarCase{"OverlongThreeBytes", "\xE0\x80\xAF", -1},
                      ScalarCase{"OverlongFourBytes", "\xF0\x80\x80\xAF", -1},
                      ScalarCase{"EncodedSurrogate", "\xED\xA0\x80", -1},
                      ScalarCase{"AboveUnicode", "\xF4\x90\x80\x80", -1}, ScalarCase{"Truncated", "a\xE2\x98", -1},
                      ScalarCase{"BadContinuation", "\xE2\x28\xA1", -1}, ScalarCase{"C1Control", "\xC2\x85", -1},
                      ScalarCase{"ParagraphSeparator", "\xE2\x80\xA9", -1}),
    [](const ::testing::TestParamInfo<ScalarCase>& info) { return std::string(info.param.Name); });

TEST(TrayIconChoiceTest, TheDefaultChoiceAndSearchText)
{
    const TrayIconChoiceRef choice = DefaultChoice();
    EXPECT_EQ(choice->ID(), QStringLiteral("default"));
    EXPECT_EQ(choice->Title(), QStringLiteral("Default"));
    // The fields are ID, kind, lower-case title, value and further words. The default has an empty
    // value, which leaves two blanks in a row.
    EXPECT_EQ(choice->SearchText(), QStringLiteral("default default default  standard app menu icon"));
    EXPECT_NE(DefaultChoice(), choice);

    // A record has no field for a title, so the reader has to supply one; for a custom picture it
    // is this fixed text and not the ID.
    const TrayIconChoiceRef stored = ChoiceFromRecord(PlistConversion::ValueFromPlist(
        IconRecord(QStringLiteral("x"), QStringLiteral("custom"), Base64(EncodedPicture(36, 36, "PNG")))));
    EXPECT_EQ(stored->Title(), QStringLiteral("Custom Image"));
}

} // namespace

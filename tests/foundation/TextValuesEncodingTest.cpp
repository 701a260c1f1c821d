/*
 * Checks how bytes of known or unknown encoding become text. EnsureUTF8Encoding tries a declared
 * encoding first and otherwise guesses: byte-order marks, UTF-8, UTF-16 in both byte orders, and
 * finally Mac Roman. NUL characters are dropped from its result. The table fixes single outcomes,
 * and random bytes show that a reading is found for each input tried. The tests of TextEncodings
 * cover decoding, encoding, validity and names by themselves, and DecodingFromURL is checked to
 * guess in the same way after its percent signs are undone.
 */
#include "foundation/TextEncoding.h"
#include "foundation/TextValues.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <optional>

namespace {

using TextValues::EnsureUTF8Encoding;

// An empty declared means that the encoding is unknown and has to be guessed, which differs from
// declaring UTF-8.
struct EncodingCase {
    const char* what;
    QByteArray bytes;
    std::optional<TextEncoding> declared;
    QString expected;
};

// Prints the name of the row, since raw bytes in a test listing would be hard to read.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.what;
}

class EnsureUTF8Cases : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EnsureUTF8Cases, GivesTheExpectedCharacters)
{
    const EncodingCase& c = GetParam();
    // Two rows traced: 63 61 66 E9 has an even length and reads in little-endian pairs as U+6163
    // and U+E966, while 61 62 C3 is cut-off UTF-8 of odd length, so Mac Roman reads C3 as U+221A.
    EXPECT_EQ(EnsureUTF8Encoding(c.bytes, c.declared), c.expected) << c.what;
}

// The last letter is C3 A9 in UTF-8, E9 in Latin-1 and 8E in Mac Roman, which is how the rows tell
// the encodings apart.
const QString kCafe = QStringLiteral("caf\u00e9");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, EnsureUTF8Cases,
    ::testing::Values(
        EncodingCase{"empty bytes", QByteArray(), std::nullopt, QString()},
        EncodingCase{"ASCII", "hello", std::nullopt, "hello"},
        EncodingCase{"valid UTF-8 keeps its characters", kCafe.toUtf8(), std::nullopt, kCafe},
        // Byte-order marks pick the reading and are not part of the text.
        EncodingCase{"UTF-8 mark", QByteArray("\xEF\xBB\xBF" "A"), std::nullopt, "A"},
        EncodingCase{"UTF-16LE mark", QByteArray("\xFF\xFE" "A\0", 4), std::nullopt, "A"},
        EncodingCase{"UTF-16BE mark", QByteArray("\xFE\xFF\0A", 4), std::nullopt, "A"},
        // UTF-16 guesses for bytes that are not UTF-8.
        EncodingCase{"UTF-16LE without mark", QByteArray("\xE9\0\xAC\x20", 4), std::nullopt, QStringLiteral("\u00e9\u20ac")},
        EncodingCase{"UTF-16BE when the little-endian reading has a lone surrogate", QByteArray("\0\xDC", 2),
                     std::nullopt, QStringLiteral("\u00dc")},
        // Even-length Latin-1 is read as UTF-16LE: that reading comes first.
        EncodingCase{"even-length Latin-1 reads as UTF-16LE", QByteArray("caf\xE9"), std::nullopt,
                     QStringLiteral("\u6163\ue966")},
        // Odd length rules out UTF-16, so Mac Roman reads it.
        EncodingCase{"Mac Roman when nothing else fits", QByteArray("caf\x8Es"), std::nullopt, QStringLiteral("caf\u00e9s")},
        EncodingCase{"cut-off UTF-8 sequence", QByteArray("ab\xC3"), std::nullopt, QStringLiteral("ab\u221a")},
        // Declared encodings.
        EncodingCase{"declared UTF-16LE that fits", QByteArray("\xE9\0", 2), TextEncoding::UTF16LE, QStringLiteral("\u00e9")},
        EncodingCase{"declared Latin-1 is not guessed", QByteArray("caf\xE9"), TextEncoding::Latin1, kCafe},
        EncodingCase{"declared Mac Roman is converted", QByteArray("caf\x8E"), TextEncoding::MacRoman, kCafe},
        EncodingCase{"declared UTF-8 that rejects the bytes is guessed from UTF-16LE on", QByteArray("\xE9\0", 2),
                     TextEncoding::UTF8, QStringLiteral("\u00e9")},
        EncodingCase{"declared UTF-16LE that rejects an odd length", QByteArray("abc"), TextEncoding::UTF16LE, "abc"},
        EncodingCase{"declared UTF-32BE that fits", QByteArray("\0\0\0A\0\x01\xF6\0", 8), TextEncoding::UTF32BE,
                     QStringLiteral("A\U0001F600")},
        // NUL characters go wherever they stand.
        EncodingCase{"NUL in the middle", QByteArray("a\0b", 3), std::nullopt, "ab"},
        EncodingCase{"NULs everywhere", QByteArray("\0a\0\0b\0", 6), std::nullopt, "ab"},
        EncodingCase{"UTF-16LE ASCII is valid UTF-8 and loses its NULs", QByteArray("A\0B\0", 4), std::nullopt, "AB"},
        EncodingCase{"NUL in declared UTF-16", QByteArray("\0\0\0X", 4), TextEncoding::UTF16BE, "X"}));
// clang-format on

TEST(EnsureUTF8Encoding, NoBytesReachTheFailure)
{
    // Mac Roman reads every byte, so the last candidate always accepts.
    for (int b = 0; b < 256; ++b) {
        // Bytes below 0x80 are UTF-8 by themselves. From 0x80 on a single byte is neither UTF-8
        // nor, being of odd length, UTF-16, so it falls through to Mac Roman.
        EXPECT_NO_THROW(EnsureUTF8Encoding(QByteArray(1, static_cast<char>(b))));
    }
    QRandomGenerator random(20240501);
    for (int round = 0; round < 2000; ++round) {
        // The upper bound is exclusive, so lengths run from 1 to 39, odd and even alike. The loop
        // below fills each byte before it is read.
        QByteArray bytes(static_cast<qsizetype>(random.bounded(1, 40)), Qt::Uninitialized);
        for (char& c : bytes) {
            c = static_cast<char>(random.bounded(256));
        }
        QString text;
        // The assignment stands inside the macro so that the text is left over for the NUL check.
        ASSERT_NO_THROW(text = EnsureUTF8Encoding(bytes)) << bytes.toHex().constData();
        EXPECT_FALSE(text.contains(QChar(0)));
    }
}

TEST(EnsureUTF8Encoding, CharactersLoseOnlyTheirNuls)
{
    // The length 4 is given because fromUtf16 would otherwise stop at the NUL and never see the
    // rest.
    EXPECT_EQ(EnsureUTF8Encoding(QString::fromUtf16(u"a\0b\u00e9", 4)), QStringLiteral("ab\u00e9"));
}

TEST(TextEncodings, MacRomanDecodesEveryHighByteAndEncodesBack)
{
    QByteArray high;
    for (int b = 0x80; b < 0x100; ++b) {
        high.append(static_cast<char>(b));
    }
    const QString text = TextEncodings::Decode(TextEncoding::MacRoman, high);
    // An ASSERT, because the at() calls below need all 128 characters to be there.
    ASSERT_EQ(text.size(), 128);
    EXPECT_EQ(text.at(0), QChar(0x00C4));           // Ä
    EXPECT_EQ(text.at(0xDB - 0x80), QChar(0x20AC)); // €
    EXPECT_EQ(text.at(0xF0 - 0x80), QChar(0xF8FF)); // the maker's logo, private use
    EXPECT_EQ(text.at(0x7F), QChar(0x02C7));        // ˇ
    // Getting the same bytes back also proves that no two high bytes share a character.
    EXPECT_EQ(TextEncodings::Encode(TextEncoding::MacRoman, text), high);
    EXPECT_EQ(TextEncodings::Encode(TextEncoding::MacRoman, QStringLiteral("\u4e00")), QByteArray("?"));
    // A character beyond U+FFFF takes two UTF-16 units but must become one "?", not two.
    EXPECT_EQ(TextEncodings::Encode(TextEncoding::MacRoman, QString::fromUtf8("a\xF0\x9F\x98\x80")), QByteArray("a?"));
    EXPECT_EQ(TextEncodings::Encode(TextEncoding::Latin1, QString::fromUtf8("\xC3\xA9\xE2\x82\xAC")),
              QByteArray("\xE9?"));
    EXPECT_EQ(TextEncodings::Decode(TextEncoding::Latin1, QByteArray("\xE9\xFF")),
              QString::fromUtf8("\xC3\xA9\xC3\xBF"));
}

TEST(TextEncodings, UnicodeValidityTests)
{
    // C0 AF spells "/" in two bytes although one is enough, and UTF-8 forbids such longer forms.
    EXPECT_FALSE(TextEncodings::IsValidData(TextEncoding::UTF8, QByteArray("\xC0\xAF")));              // overlong
    EXPECT_FALSE(TextEncodings::IsValidData(TextEncoding::UTF8, QByteArray("\xED\xA0\x80")));          // surrogate
    // The byte pairs read as D83D and DE00, which together are U+1F600.
    EXPECT_TRUE(TextEncodings::IsValidData(TextEncoding::UTF16LE, QByteArray("\x3D\xD8\x00\xDE", 4))); // pair
    EXPECT_FALSE(TextEncodings::IsValidData(TextEncoding::UTF16LE, QByteArray("\x3D\xD8", 2)));        // lone high
    // Read as little-endian, FE FF is U+FFFE, a sign that the byte order is the other one.
    EXPECT_FALSE(TextEncodings::IsValidData(TextEncoding::UTF16LE, QByteArray("\xFE\xFF", 2)));        // swapped mark
    // The four bytes read as 0x00110000, one past the last code point.
    EXPECT_FALSE(TextEncodings::IsValidData(TextEncoding::UTF32LE, QByteArray("\0\0\x11\0", 4)));      // above U+10FFFF
    // Plain UTF16 takes its byte order from the mark, and the mark is not part of the decoded
    // text.
    EXPECT_TRUE(TextEncodings::IsValidData(TextEncoding::UTF16, QByteArray("\xFE\xFF\0A", 4)));
    EXPECT_EQ(TextEncodings::Decode(TextEncoding::UTF16, QByteArray("\xFE\xFF\0A", 4)), "A");
}

TEST(TextEncodings, NamesRoundTrip)
{
    for (TextEncoding e :
         {TextEncoding::UTF8, TextEncoding::UTF16, TextEncoding::UTF16LE, TextEncoding::UTF16BE, TextEncoding::UTF32,
          TextEncoding::UTF32LE, TextEncoding::UTF32BE, TextEncoding::Latin1, TextEncoding::MacRoman}) {
        // Coming back to the same value means that no two of these encodings may share a name.
        EXPECT_EQ(TextEncodings::FromInternetName(TextEncodings::InternetName(e)), e);
    }
    // Surrounding spaces and lower case are accepted; an unknown name gives an empty result, not a
    // default.
    EXPECT_EQ(TextEncodings::FromInternetName(QStringLiteral(" utf-8 ")), TextEncoding::UTF8);
    EXPECT_FALSE(TextEncodings::FromInternetName(QStringLiteral("EBCDIC")).has_value());
}

TEST(DecodingFromURL, PercentDecodesAndMakesText)
{
    using TextValues::DecodingFromURL;
    EXPECT_EQ(DecodingFromURL(QStringLiteral("a%20b%3C%26")), "a b<&");
    // The two escapes make one character, so the bytes have to be collected before they are
    // decoded as text.
    EXPECT_EQ(DecodingFromURL(QStringLiteral("caf%C3%A9")), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(DecodingFromURL(QStringLiteral("1+1")), "1+1"); // the encoder leaves "+" plain
    EXPECT_EQ(DecodingFromURL(QStringLiteral("a%00b")), "ab");
    // A percent sign without two hex digits after it stays as it is.
    EXPECT_EQ(DecodingFromURL(QStringLiteral("100%")), "100%");
    EXPECT_EQ(DecodingFromURL(QStringLiteral("caf%8Es")), QStringLiteral("caf\u00e9s")); // not UTF-8: guessed
}

} // namespace

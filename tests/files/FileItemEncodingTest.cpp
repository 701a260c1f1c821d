#include "files/FileItemEncoding.h"
#include "support/FilesFixture.h"

#include <QBuffer>

using namespace FileItems;

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values) {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

struct ReadCase {
    const char* Name;
    QByteArray File;
    std::optional<TextEncoding> Given;
    bool Raw;
    std::optional<TextEncoding> Encoding; // of the result
    QString Characters;
};

class ReadContentsSmart : public TestSupport::FilesFixture {};

TEST_F(ReadContentsSmart, ByteFixtures)
{
    const QByteArray latin = QByteArray("caf\xE9 na\xEFve", 10);
    const ReadCase cases[] = {
        {"empty", QByteArray(), std::nullopt, false, TextEncoding::UTF8, QString()},
        {"UTF-32LE mark", Bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}), std::nullopt, false, TextEncoding::UTF32LE,
         QStringLiteral("A")},
        {"UTF-32BE mark", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41}), std::nullopt, false, TextEncoding::UTF32BE,
         QStringLiteral("A")},
        {"UTF-16LE mark", Bytes({0xFF, 0xFE, 0x41, 0}), std::nullopt, false, TextEncoding::UTF16LE,
         QStringLiteral("A")},
        {"UTF-16LE mark alone", Bytes({0xFF, 0xFE}), std::nullopt, false, TextEncoding::UTF16LE, QString()},
        {"UTF-16BE mark", Bytes({0xFE, 0xFF, 0, 0x41}), std::nullopt, false, TextEncoding::UTF16BE,
         QStringLiteral("A")},
        {"UTF-8 mark", Bytes({0xEF, 0xBB, 0xBF, 0x41}), std::nullopt, false, TextEncoding::UTF8, QStringLiteral("A")},
        {"UTF-8 mark raw", Bytes({0xEF, 0xBB, 0xBF, 0x41}), std::nullopt, true, std::nullopt, QString()},
        {"UTF-16BE guessed", Bytes({0, 0x41, 0, 0x42, 0, 0x43, 0, 0x44}), std::nullopt, false, TextEncoding::UTF16BE,
         QStringLiteral("ABCD")},
        {"UTF-16LE guessed", Bytes({0x41, 0, 0x42, 0, 0x43, 0, 0x44, 0}), std::nullopt, false, TextEncoding::UTF16LE,
         QStringLiteral("ABCD")},
        {"too short to guess", Bytes({0, 0x41, 0, 0x42, 0, 0x43, 0}), std::nullopt, false, TextEncoding::UTF8,
         QString::fromUtf8(QByteArray("\0A\0B\0C\0", 7))},
        {"one odd zero", Bytes({0, 0x41, 0, 0, 0, 0x43, 0, 0x44}), std::nullopt, false, TextEncoding::UTF8,
         QString::fromUtf8(QByteArray("\0A\0\0\0C\0D", 8))},
        {"invalid UTF-8", latin, std::nullopt, false, TextEncoding::Latin1, QString::fromUtf8("café naïve")},
        {"given wins over mark", Bytes({0xEF, 0xBB, 0xBF, 0x41, 0x42}), TextEncoding::Latin1, false,
         TextEncoding::Latin1, QStringLiteral("AB")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteFile(QStringLiteral("fixture.bin"), c.File);
        EncodedText text;
        text.Bytes = "left over";
        ASSERT_TRUE(ReadContentsDecoded(QFileInfo(path), text, c.Given, false, false, false, c.Raw));
        EXPECT_EQ(text.Encoding, c.Encoding);
        if (c.Raw) {
            EXPECT_EQ(text.Bytes, c.File);
        } else {
            EXPECT_EQ(text.ToString(), c.Characters);
        }
    }
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(ReadContentsSmart, ConvertsAndNormalises)
{
    const QString latin = WriteFile(QStringLiteral("latin.txt"), QByteArray("caf\xE9", 4));
    EncodedText text;
    ASSERT_TRUE(ReadContentsDecoded(QFileInfo(latin), text, std::nullopt, false, false, true, false));
    EXPECT_EQ(text.Encoding, TextEncoding::UTF8);
    EXPECT_EQ(text.Bytes, QByteArray("caf\xC3\xA9"));

    const QString mixed = WriteFile(QStringLiteral("mixed.txt"), QByteArray("a\r\nb\rc\n"));
    ASSERT_TRUE(ReadContentsDecoded(QFileInfo(mixed), text, std::nullopt, false, true, true, false));
    EXPECT_EQ(text.Bytes, QByteArray("a\nb\nc\n"));

    // Line endings of a wider encoding are changed as characters, not bytes.
    const QString wide = WriteFile(QStringLiteral("wide.txt"), Bytes({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0}));
    ASSERT_TRUE(ReadContentsDecoded(QFileInfo(wide), text, std::nullopt, false, true, false, false));
    EXPECT_EQ(text.Encoding, TextEncoding::UTF16LE);
    EXPECT_EQ(text.Bytes, Bytes({'a', 0, '\n', 0, 'b', 0}));

    QString characters;
    ASSERT_TRUE(ReadContentsDecoded(QFileInfo(wide), characters, std::nullopt, false, true));
    EXPECT_EQ(characters, QStringLiteral("a\nb"));
}

TEST_F(ReadContentsSmart, MissingFileIsLoggedAndShownOnlyOnRequest)
{
    const QString expected = QStringLiteral("The chosen file cannot be read.\n\n"
                                            "The file could not be read: it was not found or is not readable.");
    EncodedText text;
    text.Bytes = "left over";
    EXPECT_FALSE(ReadContentsDecoded(QFileInfo(Path(QStringLiteral("missing.txt"))), text, std::nullopt, false, false,
                                     false, false));
    EXPECT_TRUE(text.Bytes.isEmpty());
    EXPECT_EQ(LogLines(), QStringList{expected});
    EXPECT_TRUE(Shown.isEmpty());

    EXPECT_FALSE(ReadContentsDecoded(QFileInfo(), text, std::nullopt, true, false, false, false));
    EXPECT_EQ(Shown, QStringList{expected});
    EXPECT_EQ(LogLines().size(), 2);

    // A folder is no regular file and is never opened.
    EXPECT_FALSE(
        ReadContentsDecoded(QFileInfo(Path(QStringLiteral("home"))), text, std::nullopt, false, false, false, false));
}

TEST(FileItemEncoding, WritesTheMarkOfTheEncoding)
{
    const struct {
        std::optional<TextEncoding> Encoding;
        QByteArray Mark;
    } cases[] = {
        {std::nullopt, QByteArray()},
        {TextEncoding::UTF8, QByteArray()},
        {TextEncoding::UTF16BE, Bytes({0xFE, 0xFF})},
        {TextEncoding::UTF16LE, Bytes({0xFF, 0xFE})},
        {TextEncoding::UTF16, Bytes({0xFF, 0xFE})},
        {TextEncoding::UTF32BE, Bytes({0, 0, 0xFE, 0xFF})},
        {TextEncoding::UTF32LE, Bytes({0xFF, 0xFE, 0, 0})},
        {TextEncoding::Latin1, QByteArray()},
    };
    for (const auto& c : cases) {
        QByteArray written = "x";
        QBuffer buffer(&written);
        ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
        buffer.seek(1);
        WriteEncodingBits(&buffer, EncodedText{QByteArray("text"), c.Encoding});
        EXPECT_EQ(written, QByteArray("x") + c.Mark);
    }
}

TEST(FileItemEncoding, StepsOnStreams)
{
    EXPECT_EQ(ReadEncodingBits(nullptr), std::nullopt);
    EXPECT_TRUE(ReadRemainder(nullptr, TextEncoding::UTF8).Bytes.isEmpty());

    QByteArray bytes = Bytes({0xFE, 0xFF, 0, 0x41});
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadEncodingBits(&buffer), TextEncoding::UTF16BE);
    EXPECT_EQ(buffer.pos(), 2);
    const EncodedText rest = ReadRemainder(&buffer, TextEncoding::Latin1);
    EXPECT_EQ(rest.Bytes, Bytes({0, 0x41}));
    EXPECT_EQ(rest.Encoding, TextEncoding::Latin1);
    EXPECT_TRUE(buffer.atEnd());

    QByteArray plain("plain text");
    QBuffer plainBuffer(&plain);
    ASSERT_TRUE(plainBuffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadEncodingBits(&plainBuffer), std::nullopt);
    EXPECT_EQ(plainBuffer.pos(), 0);

    EXPECT_EQ(DetectTextEncoding(QByteArray("\xFF", 1), TextEncoding::UTF16BE), TextEncoding::UTF16BE);
    EXPECT_EQ(DetectTextEncoding(QByteArray(), std::nullopt), TextEncoding::UTF8);
}

} // namespace

/*
 * Checks the wording of file error messages and of file sizes. The error texts are compared
 * directly, while the sizes run from one table under an English and a German locale.
 * FormatFileSize takes no locale of its own, so the test changes the application's default and the
 * fixture puts it back.
 */
#include "files/FileItemTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace FileItems;

namespace {

TEST(FileItemTexts, ErrorTexts)
{
    EXPECT_EQ(RetrieveFolderItemErrMsg(101, false),
              QStringLiteral("File not found (code 101).\n\nThe file was not found."));
    // True drops the explanation after the blank line. The unknown code further down has none, so
    // both forms are equal there.
    EXPECT_EQ(RetrieveFolderItemErrMsg(101, true), QStringLiteral("File not found (code 101)."));
    EXPECT_EQ(
        RetrieveFolderItemErrMsg(-5000, false),
        QStringLiteral(
            "Access denied (code -5000).\n\nThe current user does not have the applicable permissions to the file."));
    EXPECT_EQ(RetrieveFolderItemErrMsg(-36, false), QStringLiteral("Unknown file system error (code -36)."));
    EXPECT_EQ(RetrieveFolderItemErrMsg(-36, true), QStringLiteral("Unknown file system error (code -36)."));
}

struct SizeCase {
    double Value;
    // Mode 0 picks a unit in steps of 1000 and -1 in steps of 1024, so 1536 is 1.5 KB or 1.5 KiB.
    // Mode 1 stays in bytes, 4 forces MB, and 10 yields an empty text.
    qint64 Mode;
    // When false, decimals are cut off, not rounded: 1536 in mode 0 is 1.536 and becomes 1 KB, not
    // 2 KB.
    bool KeepDecimal;
    const char* English;
    const char* German;
};

class FormatFileSizeTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(mOld); }

private:
    // A default-constructed QLocale copies the current default, so this holds the locale from
    // before the test body changes it.
    QLocale mOld;
};

TEST_F(FormatFileSizeTest, FollowsTheLocaleSeparators)
{
    // The unit is chosen before rounding: 999999 is below a million, so it stays in KB, and
    // 999.999 rounds to 1,000 KB instead of turning into 1 MB.
    const SizeCase cases[] = {
        {0, 0, true, "0 bytes", "0 bytes"},
        {1, 0, true, "1 byte", "1 byte"},
        {999, 0, true, "999 bytes", "999 bytes"},
        {1000, 0, true, "1 KB", "1 KB"},
        {1536, 0, true, "1.5 KB", "1,5 KB"},
        {999999, 0, true, "1,000 KB", "1.000 KB"},
        {1500000, 0, true, "1.5 MB", "1,5 MB"},
        {-2048, 0, true, "-2 KB", "-2 KB"},
        {1, -1, true, "1 byte", "1 byte"},
        {1023, -1, true, "1,023 bytes", "1.023 bytes"},
        {1024, -1, true, "1 KiB", "1 KiB"},
        {1536, -1, true, "1.5 KiB", "1,5 KiB"},
        {1234567, 1, true, "1,234,567 bytes", "1.234.567 bytes"},
        {1234567, 1, false, "1,234,567 bytes", "1.234.567 bytes"},
        {500, 4, true, "0 MB", "0 MB"},
        {1536, 0, false, "1 KB", "1 KB"},
        {2.5e15, 0, true, "2.5 PB", "2,5 PB"},
        {1536, 10, true, "", ""},
        {1536, 10, false, "", ""},
        {-1, 3, true, "--", "--"},
    };
    for (const char* name : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const bool english = QByteArray(name) == "en_US";
        for (const SizeCase& c : cases) {
            // All rows fail at the same line, so the trace names the locale, value and mode.
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.Value) + " mode " + std::to_string(c.Mode));
            EXPECT_EQ(FormatFileSize(c.Value, c.Mode, c.KeepDecimal).toStdString(),
                      std::string(english ? c.English : c.German));
        }
    }
}

} // namespace

/*
 * Checks the rules around sending a bug report: which server replies count as success, what link
 * is taken from a reply, which links may be opened and which fields a report carries. The reply
 * and link rules are plain functions run over tables of input and expected result. The field tests
 * share a fixture that fills a complete report input and writes a real preferences file; each test
 * then changes single members and builds the fields again, so a difference comes from that change
 * alone.
 */
#include "diagnostics/BugReportRules.h"
#include "diagnostics/ReportScrubber.h"
#include "platform/PlistValue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One server reply and whether it counts as a successful upload.
struct ReplyCase {
    int Status;
    const char* Body;
    bool Success;
};

TEST(BugReportRules, UploadSucceedsOnlyWithA2xxStatusAndTheTokenInFront)
{
    // Status and text must both agree. Letter case and leading blanks do not matter, and 204
    // passes like 200, but 500 and 302 fail even with the token in front. The word inside
    // "unsuccessful" or at the end of a sentence is not enough.
    const ReplyCase cases[] = {
        {200, "success https://example.com/t/1", true},  {200, "  SUCCESS\n", true}, {204, "Success", true},
        {500, "success https://example.com/t/1", false}, {302, "success", false},    {200, "unsuccessful", false},
        {200, "Report was not a success", false},        {200, "", false},
    };
    for (const ReplyCase& c : cases) {
        EXPECT_EQ(BugReportRules::IsUploadSuccess(c.Status, QString::fromUtf8(c.Body)), c.Success)
            << c.Status << " " << c.Body;
    }
}

TEST(BugReportRules, TicketLinkIsTheTrimmedTextAfterTheFirstToken)
{
    EXPECT_EQ(BugReportRules::TicketLinkFromReply(QStringLiteral("success  https://example.com/t/9 \n")),
              QStringLiteral("https://example.com/t/9"));
    EXPECT_EQ(BugReportRules::TicketLinkFromReply(QStringLiteral("SUCCESS")), QString());
    // The link stops before the second "success"; neither that word nor the tail becomes part of
    // it.
    EXPECT_EQ(BugReportRules::TicketLinkFromReply(QStringLiteral("Success https://a.example/1 success tail")),
              QStringLiteral("https://a.example/1"));
}

TEST(BugReportRules, OnlyAbsoluteHttpsLinksAreOpened)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.com/ticket?id=1", true},
        {"HTTPS://www.example.com/ticket", true},
        {"javascript:alert(1)", false},
        {"http://www.example.com/ticket", false},
        {"file:///etc/passwd", false},
        {"/ticket/1", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const auto& [link, openable] : cases) {
        QString reason;
        EXPECT_EQ(BugReportRules::IsOpenableTicketLink(QString::fromUtf8(link), reason), openable) << link;
        // A reason is given exactly when the link is refused. The string is new for each case, so
        // no text is left from the one before.
        EXPECT_EQ(reason.isEmpty(), openable) << link;
    }
}

class BugReportFieldsTest : public ::testing::Test {
protected:
    // The preferences path is kept beside the input and not put into it; a test that wants the
    // file considered sets PreferencesFile itself.
    void SetUp() override
    {
        mInput.Name = QStringLiteral("Anna Berg");
        mInput.EMail = QStringLiteral(" anna@example.com ");
        mInput.Subject = QStringLiteral("Menu");
        mInput.Message = QStringLiteral("It broke.");
        mInput.CrashLog = QStringLiteral("crash text");
        mInput.SystemProfile = QStringLiteral("==> Basic Information <==");
        mInput.AppVersion = QStringLiteral("1.0");
        mInput.SystemVersion = QStringLiteral("Debian 12.0.0");
        mPreferences = mFolder.filePath(QStringLiteral("com.brenvikapps.vantrel.plist"));
        // Closed when SetUp returns, which flushes the contents to disk before a test reads them.
        QFile file(mPreferences);
        file.open(QIODevice::WriteOnly);
        file.write(Platform::PlistValue::FromDictionary(
                       {{QStringLiteral("ShowAppIcons"), Platform::PlistValue::FromBoolean(true)}})
                       .XML());
    }

    QTemporaryDir mFolder;
    QString mPreferences;
    BugReportRules::ReportInput mInput;
    const ReportScrubber mScrubber{ReportScrubber::Identity()};
};

TEST_F(BugReportFieldsTest, WithoutTheAnonymousBoxNeitherProfileNorPreferencesAreSent)
{
    // The file exists and is named in the input, so only the unset flag can keep it out.
    mInput.IncludeProfile = false;
    mInput.PreferencesFile = mPreferences;
    const QVariantMap fields = BugReportRules::BuildReportFields(mInput, mScrubber);
    EXPECT_EQ(fields.size(), 11);
    EXPECT_EQ(fields.value("systemprofile").toString(), QString());
    EXPECT_FALSE(fields.contains("filedata"));
    EXPECT_FALSE(fields.contains("filename"));
    EXPECT_EQ(fields.value("email").toString(), QStringLiteral(" anna@example.com ")) << "sent as typed";
    EXPECT_EQ(fields.value("reporttype").toString(), QStringLiteral("bugreport"));
    EXPECT_EQ(fields.value("appname").toString(), QStringLiteral("Vantrel"));
    EXPECT_EQ(fields.value("crashlog").toString(), QStringLiteral("crash text"));

    // Same input with the flag set: the count goes from 11 to 13.
    mInput.IncludeProfile = true;
    EXPECT_EQ(BugReportRules::BuildReportFields(mInput, mScrubber).size(), 13) << "with the box the settings go";
    mInput.PreferencesFile = mFolder.filePath(QStringLiteral("missing.plist"));
    EXPECT_EQ(BugReportRules::BuildReportFields(mInput, mScrubber).size(), 11) << "a missing file leaves both out";
}

TEST_F(BugReportFieldsTest, MessageAndModeFields)
{
    mInput.Message.clear();
    EXPECT_EQ(BugReportRules::BuildReportFields(mInput, mScrubber).value("message").toString(),
              QStringLiteral("No information from the user provided."));
    mInput.Message = QStringLiteral(" ");
    EXPECT_EQ(BugReportRules::BuildReportFields(mInput, mScrubber).value("message").toString(), QStringLiteral(" "));

    // Only style 0 gives "y"; values on either side of 0 and 1 are treated like 1.
    const std::pair<int, const char*> styles[] = {{0, "y"}, {1, "n"}, {-1, "n"}, {2, "n"}};
    for (const auto& [style, expected] : styles) {
        mInput.ReporterStyle = style;
        EXPECT_EQ(BugReportRules::BuildReportFields(mInput, mScrubber).value("contact_us_style").toString(),
                  QString::fromLatin1(expected))
            << style;
    }
}

} // namespace

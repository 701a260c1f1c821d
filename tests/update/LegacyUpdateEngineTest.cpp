/*
 * Checks the update check from request to outcome. A local server gives a prepared reply, Check
 * runs the engine against it, and the tests read what comes out: LastMessage for the outcome,
 * mMessages for what the user was shown, and the open UpdateAvailableWindow for an offer.
 * Check(true) is a silent check, which shows no message; Check(false) is one the user asked for.
 * The running version is 2.1.0 unless a test sets another, and the feeds are built around that
 * number.
 */
#include "update/UpdateFixture.h"

#include "controls/PlainTextLabel.h"
#include "controls/ValueCheckbox.h"
#include "controls/html/HtmlViewer.h"
#include "core/DebugLog.h"
#include "core/RequestDeadlineTesting.h"

#include <QTextTable>
#include <QUrlQuery>

#include <algorithm>

namespace {

using TestSupport::LocalHttpServer;

class LegacyUpdateEngineTest : public TestSupport::UpdateFixture {};

// What one reply of the server ends in, for a silent check.
struct FeedCase {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* Name;
    int Status;
    QByteArray Body;
    const char* Outcome;
    bool Offer; // the update-available window opens
};

class FeedOutcomeTest : public LegacyUpdateEngineTest, public ::testing::WithParamInterface<FeedCase> {};

// Fields are compared with the running 2.1.0: a missing third field counts as 0, so 2.1 is the
// same, and a fourth is not looked at. A feed without a version comes out as older than this copy.
// The HTTP status does not decide: a 404 that carries a readable feed ends like a 200.
TEST_P(FeedOutcomeTest, EndsInItsOutcome)
{
    const FeedCase& c = GetParam();
    Serve(LocalHttpServer::Response{c.Status, {}, c.Body, false});
    Check(true);
    EXPECT_EQ(LastMessage(), QString::fromUtf8(c.Outcome));
    // A reply that cannot be read still counts as a check done, so the time is stored for the bad
    // replies too.
    EXPECT_TRUE(CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck).isValid());
    EXPECT_EQ(Open<UpdateAvailableWindow>().size(), c.Offer ? 1 : 0);
    EXPECT_TRUE(mMessages.isEmpty()) << "a silent check shows nothing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Replies, FeedOutcomeTest, ::testing::Values(
    FeedCase{"newer", 200, TestSupport::UpdateFixture::Feed("2.2.0"), "An update to version 2.2.0 is available.", true},
    FeedCase{"same_two_fields", 200, TestSupport::UpdateFixture::Feed("2.1"), "No new software updates were available.", false},
    FeedCase{"same_fourth_field_ignored", 200, TestSupport::UpdateFixture::Feed("2.1.0.9"), "No new software updates were available.", false},
    FeedCase{"older", 200, TestSupport::UpdateFixture::Feed("2.0.10"), "This copy is newer than posted on our site!", false},
    FeedCase{"no_version", 200, "<feed><vantrel><macpath>x</macpath></vantrel></feed>", "This copy is newer than posted on our site!", false},
    FeedCase{"root_is_the_product", 200, "<vantrel><version>9.0</version></vantrel>", "Software not found in Software Update XML feed.", false},
    FeedCase{"malformed", 200, "<feed><vantrel><version>9.0</version></feed>", "Software Update XML could not be parsed.", false},
    FeedCase{"empty", 200, "", "Software Update XML could not be parsed.", false},
    FeedCase{"http_error_page", 500, "<html><body>Oops</body>", "Software Update XML could not be parsed.", false},
    FeedCase{"http_error_with_feed", 404, TestSupport::UpdateFixture::Feed("2.1.0"), "No new software updates were available.", false}),
    [](const ::testing::TestParamInfo<FeedCase>& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(LegacyUpdateEngineTest, VersionsCompareFieldByFieldAsNumbers)
{
    // The letter and what follows it are dropped: 9.9.9b3 runs as 9.9.9.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.9.9b3"));
    EXPECT_EQ(LegacyUpdateEngine::RunningVersion(), QStringLiteral("9.9.9"));
    LegacyUpdateEngine* engine = ProgramServices::xUpdateChecker();
    // Compared as text, 9.10.0 would be below 9.9.9, as "1" sorts before "9"; as numbers, 10 is
    // above 9.
    EXPECT_EQ(engine->ParsePage(QString::fromUtf8(Feed("9.10.0"))),
              QStringLiteral("An update to version 9.10.0 is available."));
    EXPECT_EQ(engine->ParsePage(QString::fromUtf8(Feed("10.0.0"))),
              QStringLiteral("An update to version 10.0.0 is available."));
    EXPECT_EQ(engine->ParsePage(QString::fromUtf8(Feed("9.9.10"))),
              QStringLiteral("An update to version 9.9.10 is available."));
    EXPECT_EQ(engine->ParsePage(QString::fromUtf8(Feed("9.9.9"))),
              QStringLiteral("No new software updates were available."));
}

TEST_F(LegacyUpdateEngineTest, TheRequestNamesTheProductAndSystemAndARedirectIsNotFollowed)
{
    // The redirect leads to a feed with a newer version, so following it would end in an offer and
    // not in the outcome below.
    mServer.Route("/elsewhere.xml", LocalHttpServer::Response{200, {}, Feed("3.0.0"), false});
    Serve(LocalHttpServer::Response{302, {{"Location", mServer.Url("/elsewhere.xml").toUtf8()}}, "", false});
    Check(true);
    // The empty body of the 302 reply is what gets parsed, and an empty page is not a feed.
    EXPECT_EQ(LastMessage(), QStringLiteral("Software Update XML could not be parsed."));
    ASSERT_EQ(mServer.Requests().size(), 1) << "the redirect is not followed";
    const QByteArray target = mServer.Requests().first().Target;
    const QUrlQuery query(QUrl(QString::fromUtf8(target)).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("fullappname")), QStringLiteral("Vantrel"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("appversion")), QStringLiteral("2.1.0"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("type")), QStringLiteral("normal"));
    EXPECT_TRUE(target.contains("&sysplatform=") && target.contains("&sysversion=") && target.contains("&rnam="));
    EXPECT_EQ(LogCount(QStringLiteral("Failed to parse update feed. Result returned was invalid.")), 1);
}

TEST_F(LegacyUpdateEngineTest, AFailedRequestKeepsTheLastCheckAndOnlyAnAskedCheckSaysSo)
{
    const QDateTime earlier(QDate(2026, 1, 2), QTime(3, 4));
    // Stored first, so the test can tell an untouched time from a new one. A check that gets no
    // reply must leave it, unlike one that gets a bad reply.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastCheck, earlier);
    MakerWebSiteTesting::PointAt(MakerWebSiteTesting::kUnreachable);

    Check(true);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Error: "))) << LastMessage().toStdString();
    EXPECT_EQ(CorePreferences::GetPrefsDateValue(PreferenceKeys::SoftwareUpdateLastCheck), earlier);
    EXPECT_TRUE(mMessages.isEmpty());

    // What failed in one sentence, the host's own words beneath it.
    Check(false);
    ASSERT_EQ(mMessages.size(), 1);
    // LastMessage begins with "Error: ", which is cut off here: the shown text repeats just the
    // words after it, set off by the bar.
    EXPECT_EQ(mMessages.first(), QStringLiteral("The check for updates failed: Vantrel could not reach the update "
                                                "server. | ")
                                     + LastMessage().mid(QStringLiteral("Error: ").size()));
}

// Each kind of failure says what failed; an unknown one still a sentence.
TEST_F(LegacyUpdateEngineTest, AFailureSaysWhatFailed)
{
    // The number picks the sentence. 1 and 3 share one, and 5 gets the general sentence that names
    // no cause.
    const struct {
        qint64 Number;
        const char* Said;
    } cases[] = {
        {1, "The check for updates failed: Vantrel could not reach the update server."},
        {3, "The check for updates failed: Vantrel could not reach the update server."},
        {HttpClient::kTimeoutErrorNumber, "The check for updates failed: the update server did not answer in time."},
        {HttpClient::kTooLargeErrorNumber, "The check for updates failed: the update server's answer was too large."},
        {6, "The check for updates failed: the update server's identity could not be verified."},
        {105, "The check for updates failed: the proxy server could not be used."},
        {203, "The check for updates failed: the update server refused the request."},
        {5, "The check for updates did not finish."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LegacyUpdateEngine::FailureSentence({c.Number, QStringLiteral("raw")}), QString::fromUtf8(c.Said))
            << c.Number;
    }
}

TEST_F(LegacyUpdateEngineTest, AnAskedCheckTellsItsOutcomeAndOffersInAWindowInstead)
{
    Serve(LocalHttpServer::Response{200, {}, Feed("2.1.0"), false});
    Check(false);
    EXPECT_EQ(mMessages, QStringList{QStringLiteral(
                             "Software Update check has been run. | No new software updates were available.")});

    mMessages.clear();
    Serve(LocalHttpServer::Response{200, {}, Feed("2.2.0"), false});
    Check(false);
    EXPECT_TRUE(mMessages.isEmpty());
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    UpdateAvailableWindow* window = Open<UpdateAvailableWindow>().first();
    EXPECT_EQ(window->foundVersion, QStringLiteral("2.2.0"));
    EXPECT_EQ(window->DownloadURL, QStringLiteral("https://example.com/v.dmg"));
    EXPECT_EQ(window->lblWhatsNew()->text(), QStringLiteral("What's new in version 2.2.0:"));
    EXPECT_EQ(window->lblRequirements()->text(), QStringLiteral("Debian 12 or later"));
    EXPECT_TRUE(window->htmlReleaseNotes()->toPlainText().contains(QStringLiteral("Faster menus")));
    EXPECT_FALSE(window->chkDoNotRemind()->Value());
}

// An asked check offers a skipped version with its box already ticked, and
// ticking it in code writes nothing: it takes as many writes of the
// preferences as a check that ticks nothing.
TEST_F(LegacyUpdateEngineTest, ASkippedVersionIsOfferedOnlyWhenAskedFor)
{
    Serve(LocalHttpServer::Response{200, {}, Feed("2.2.0"), false});
    // 2.1.9 is not the offered 2.2.0, so the box stays unticked. This run gives the number of
    // writes that the ticked one is measured against.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateIgnoreVersion, QStringLiteral("2.1.9"));
    // The count is taken after the setting's own write, so the difference holds just the writes of
    // the check.
    int before = mPrefs->Domain().SynchronizeCount();
    Check(false);
    const int unticked = mPrefs->Domain().SynchronizeCount() - before;
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    ASSERT_FALSE(Open<UpdateAvailableWindow>().first()->chkDoNotRemind()->Value());
    // Without this the first window would still be open when the next ones are counted.
    CloseWindows();

    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateIgnoreVersion, QStringLiteral("2.2.0"));
    Check(true);
    // The outcome is recorded though no window opens: skipping a version holds back the offer, not
    // the result of the comparison.
    EXPECT_EQ(LastMessage(), QStringLiteral("An update to version 2.2.0 is available."));
    EXPECT_TRUE(Open<UpdateAvailableWindow>().isEmpty());

    before = mPrefs->Domain().SynchronizeCount();
    Check(false);
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    EXPECT_TRUE(Open<UpdateAvailableWindow>().first()->chkDoNotRemind()->Value());
    EXPECT_EQ(mPrefs->Domain().SynchronizeCount() - before, unticked) << "ticking the box in code wrote a setting";
}

// A server that trickles its answer holds the checker no longer than the
// deadline: the check ends in the time-out sentence and the next one runs.
TEST_F(LegacyUpdateEngineTest, ATricklingServerEndsInTheTimeOutAndLeavesTheCheckerIdle)
{
    // Time now moves by Advance alone, so the 60 second limit is reached without a real wait.
    RequestDeadlineTesting::UseManualClock();
    qint64 sent = 0;
    LocalHttpServer::Response trickle{200, {}, "<", false};
    // More supplies one further blank each time it is called and never an end, so the reply stays
    // unfinished however long the check waits.
    trickle.More = [&sent] {
        ++sent;
        return QByteArray(" ");
    };
    trickle.IntervalMs = 10;
    Serve(trickle);
    // Started directly and not through Check, because the loop below has to act while the request
    // is still running.
    ProgramServices::ShowCheckForUpdates(QString(), true);
    // Three rounds, at 0, 20 and 40 s, move the clock by 60 s in all. In each, at least three more
    // pieces must go out first, which shows that arriving data does not put the deadline off.
    for (int elapsed = 0; elapsed < 60; elapsed += 20) {
        const qint64 before = sent;
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return sent > before + 2; }));
        EXPECT_TRUE(ProgramServices::xUpdateChecker()->LikelyBusy()) << elapsed << " s";
        RequestDeadlineTesting::Advance(20000);
    }
    // No wait comes between the last Advance and this line, so the deadline must take effect
    // inside that call.
    EXPECT_FALSE(ProgramServices::xUpdateChecker()->LikelyBusy());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The server did not answer within 60 seconds."));
    RequestDeadlineTesting::UseSystemClock();

    Serve(LocalHttpServer::Response{200, {}, Feed("2.1.0"), false});
    Check(true);
    EXPECT_EQ(LastMessage(), QStringLiteral("No new software updates were available."));
}

// A feed over the cap is refused with one sentence; a page under it that is
// not a feed goes to the debug log only in part.
TEST_F(LegacyUpdateEngineTest, ALargeReplyIsRefusedAndOnlyPartOfAPageIsLogged)
{
    // 2 MB of blanks put the feed over the 1 MB limit. It names a newer version, so reading it
    // would have opened an offer.
    const QByteArray padding(2 * 1024 * 1024, ' ');
    Serve(LocalHttpServer::Response{200, {}, Feed("2.2.0", "https://example.com/v.dmg", padding), false});
    Check(false);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The server's answer is larger than 1 MB and was refused."));
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("The check for updates failed: the update server's answer was too "
                                                    "large. | The server's answer is larger than 1 MB and was "
                                                    "refused.")});
    EXPECT_TRUE(Open<UpdateAvailableWindow>().isEmpty());

    // These 921,600 bytes stay below the limit, so the page gets as far as the parser.
    Serve(LocalHttpServer::Response{200, {}, QByteArray(900 * 1024, 'x'), false});
    Check(true);
    EXPECT_EQ(LastMessage(), QStringLiteral("Software Update XML could not be parsed."));
    const QStringList log = DebugLogging::LogLines();
    const auto longest = std::max_element(log.cbegin(), log.cend(),
                                          [](const QString& a, const QString& b) { return a.size() < b.size(); });
    ASSERT_NE(longest, log.cend());
    EXPECT_LE(longest->size(), 8 * 1024);
    // The first 4096 characters are kept and the ellipsis marks the cut. The 8192 allowed above
    // leaves room for what follows it.
    EXPECT_TRUE(longest->startsWith(QString(4096, QLatin1Char('x')) + QStringLiteral("…")))
        << longest->left(80).toStdString();
}

// An asked check of a feed that does not read shows the outcome alone, not
// the parser's own message.
TEST_F(LegacyUpdateEngineTest, AnUnreadableFeedInAnAskedCheckShowsOneSentence)
{
    Serve(LocalHttpServer::Response{200, {}, "<feed><vantrel><version>9.0</version></feed>", false});
    Check(false);
    // The whole list is compared, so a second message with the parser's words would fail the test.
    EXPECT_EQ(mMessages, QStringList{QStringLiteral(
                             "Software Update check has been run. | Software Update XML could not be parsed.")});
}

// The maker's release-notes table as the viewer lays it out: the whole width,
// a red heading row, then rows of alternating shades.
TEST_F(LegacyUpdateEngineTest, TheReleaseNotesTableHasAHeadingRowAndAlternatingRows)
{
    // CDATA lets the HTML pass through the XML parser as plain text, to be read as markup by the
    // viewer.
    const QByteArray notes = "<releasenotes><![CDATA[<div class=\"releasenotes\"><table><tr><td colspan=\"2\">"
                             "Version 2.2.0</td></tr><tr><td>New</td><td>Faster menus</td></tr><tr><td>Fixed</td>"
                             "<td>Long titles</td></tr><tr><td>Fixed</td><td>Crash</td></tr></table></div>]]>"
                             "</releasenotes>";
    QByteArray feed = Feed("2.2.0");
    // The text to replace must match what Feed writes to the letter. If it does not, nothing is
    // replaced and the test stops at the search for the table.
    feed.replace("<releasenotes><![CDATA[<p>Faster menus</p>]]></releasenotes>", notes);
    Serve(LocalHttpServer::Response{200, {}, feed, false});
    Check(true);
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    QTextDocument* page = Open<UpdateAvailableWindow>().first()->htmlReleaseNotes()->document();
    QTextTable* table = nullptr;
    for (QTextFrame* frame : page->rootFrame()->childFrames()) {
        table = table ? table : qobject_cast<QTextTable*>(frame);
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().width(), QTextLength(QTextLength::PercentageLength, 100));
    ASSERT_EQ(table->rows(), 4);
    const QStringList expected = {"#cc0000", "#ffffff", "#f7f7f7", "#ffffff"};
    for (int row = 0; row < table->rows(); ++row) {
        // The last column serves for the heading too, since its one cell spans both columns and
        // cellAt finds it there.
        const QTextTableCell cell = table->cellAt(row, table->columns() - 1);
        EXPECT_EQ(cell.format().background().color().name(), expected[row]) << "row " << row;
    }
    const QTextTableCell label = table->cellAt(1, 0);
    EXPECT_EQ(label.firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(LegacyUpdateEngineTest, OneWindowPerOfferedVersion)
{
    Serve(LocalHttpServer::Response{200, {}, Feed("2.2.0"), false});
    Check(true);
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    // QPointer turns null if the window is deleted, so a new window that happened to get the same
    // address could not pass for the first one.
    QPointer<UpdateAvailableWindow> first = Open<UpdateAvailableWindow>().first();
    Check(true);
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    EXPECT_EQ(Open<UpdateAvailableWindow>().first(), first.data()) << "the open offer is left alone";

    Serve(LocalHttpServer::Response{200, {}, Feed("2.3.0"), false});
    Check(true);
    // The window for 2.2.0 has to be gone before the count, and its deletion may still be pending.
    FlushDeletes();
    ASSERT_EQ(Open<UpdateAvailableWindow>().size(), 1);
    EXPECT_EQ(Open<UpdateAvailableWindow>().first()->foundVersion, QStringLiteral("2.3.0"));
}

} // namespace

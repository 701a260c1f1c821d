/*
 * Tests the notice checker from the request to the open window. Some tests let CheckForWebNotices
 * ask the local server, others hand a reply body straight to PageReceived and so leave out the
 * network. Results are read from the identifiers of the open notice windows, the debug log and the
 * time of the last check. The server, the connected network and the version 2.1.0 expected in the
 * request come from the update fixture.
 */
#include "update/UpdateFixture.h"

#include "controls/html/HtmlViewer.h"
#include "core/DebugLog.h"
#include "core/HttpClient.h"
#include "update/WebNoticeWindow.h"
#include "update/WebNotices.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {

using TestSupport::LocalHttpServer;

class WebNoticesTest : public TestSupport::UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        ProductWeb::SetxWebNoticeChecker(new WebNotices());
    }

    // The identifier goes into both the UUID and the message, so a window can be matched to its
    // reply by either. CDATA keeps the HTML as plain character data within the XML.
    static QByteArray Notice(const QByteArray& id, const QByteArray& root = "notices")
    {
        return "<" + root + "><latestnotice><UUID>" + id + "</UUID><message><![CDATA[<p>Notice " + id
               + "</p>]]></message></latestnotice></" + root + ">";
    }

    void Receive(const QByteArray& body)
    {
        ProductWeb::xWebNoticeChecker()->PageReceived(QString::fromUtf8(body));
        // Lets queued work finish, so that the caller can look at the windows at once.
        TestSupport::RunPendingCalls();
    }

    QList<qint64> OpenNotices() const
    {
        QList<qint64> ids;
        for (WebNoticeWindow* window : Open<WebNoticeWindow>()) {
            ids << window->ThisUUID;
        }
        return ids;
    }
};

TEST_F(WebNoticesTest, TheCheckAsksTheMakersSiteAndShowsANewNoticeOnce)
{
    mServer.Route("/postback/checkannouncements.php", LocalHttpServer::Response{200, {}, Notice("42"), false});
    ProductWeb::CheckForWebNotices();
    // The reply arrives through the event loop, so the test waits for the window itself; the time
    // given is an upper limit, not a delay.
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return !OpenNotices().isEmpty(); }, 30000));
    EXPECT_EQ(OpenNotices(), QList<qint64>{42});
    EXPECT_TRUE(Open<WebNoticeWindow>().first()->htmlMessage()->toPlainText().contains(QStringLiteral("Notice 42")));
    const QByteArray target = mServer.Requests().first().Target;
    // The value of osname depends on the machine, so the target is checked up to it here and from
    // behind it below.
    EXPECT_TRUE(target.startsWith("/postback/checkannouncements.php?productsku=Vantrel&shortversion=2.1.0&osname="));
    EXPECT_TRUE(target.endsWith("&appstore=False&setapp=False"));

    // The same notice again while its window is open: no second window.
    Receive(Notice("42"));
    EXPECT_EQ(OpenNotices(), QList<qint64>{42});
    Receive(Notice("43", "other"));
    // Notice 42 is still open and 43 joins it, although its root element has another name: the
    // root's name does not matter.
    EXPECT_EQ(OpenNotices().size(), 2);
}

// Which notices are shown, by the stored lists and the identifier's text.
TEST_F(WebNoticesTest, AcknowledgedAndIgnoredNoticesStayAway)
{
    // clang-format off
    const struct { const char* Acknowledged; const char* Ignored; QByteArray Id; qint64 Shown; } cases[] = {
        {"7,42,9", "", "42", -1},
        {"", "42", "42", -1},
        {"7,9", "8", "42", 42},
        {"", "", "42.9", 42},
        {"", "", "none", 0},
        {"", "", "", 0},
        {"0", "", "", -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Set anew for each case, as closing a notice window writes to these lists.
        CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesAcknowledged, QString::fromLatin1(c.Acknowledged));
        CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesIgnored, QString::fromLatin1(c.Ignored));
        Receive(Notice(c.Id));
        // A negative Shown stands for no window. The identifier 42.9 is read as 42, and an empty
        // one or one that is no number as 0. That 0 is then treated like other identifiers: once
        // acknowledged, it stays away.
        EXPECT_EQ(OpenNotices(), c.Shown < 0 ? QList<qint64>{} : QList<qint64>{c.Shown}) << c.Id.constData();
        // A window left open would show up in the next case's list.
        CloseWindows();
    }
}

TEST_F(WebNoticesTest, RepliesWithoutANoticeAreOnlyLogged)
{
    // clang-format off
    const struct { QByteArray Body; const char* Line; } cases[] = {
        {"", "Web notice: the notice page could not be read."},
        {"<html><body>Oops", "Web notice: the notice page could not be read."},
        {"<notices><product/></notices>", "Web notice: the notice page holds no notice for this product."},
        {"<notices><x><latestnotice><UUID>5</UUID></latestnotice></x></notices>", "Web notice: the notice page holds no notice for this product."},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Emptied first, so that the one line counted comes from this body.
        DebugLogging::ClearDebugLog();
        // The last body has its latestnotice one level too deep, inside x, and so counts as
        // holding no notice.
        Receive(c.Body);
        EXPECT_EQ(LogCount(QString::fromUtf8(c.Line)), 1) << c.Body.constData();
        EXPECT_TRUE(OpenNotices().isEmpty());
    }
}

// One word far wider than the page wraps inside it, with a break
// opportunity at least every few dozen characters: Qt lays a line without
// any out in time that grows with the square of its length.
TEST_F(WebNoticesTest, ALongWordWrapsInsideThePage)
{
    const QByteArray word(20000, 'w');
    Receive("<notices><latestnotice><UUID>7</UUID><message><![CDATA[<p>" + word
            + "</p>]]></message></latestnotice></notices>");
    ASSERT_EQ(OpenNotices(), QList<qint64>{7});
    HtmlViewer* viewer = Open<WebNoticeWindow>().first()->htmlMessage();
    QCoreApplication::processEvents();
    // A maximum of 0 means that there is nothing to scroll to sideways.
    EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0);
    QString text = viewer->toPlainText();
    qsizetype run = 0;
    qsizetype longest = 0;
    for (const QChar c : text) {
        // Counts letters since the last space or zero-width space (U+200B). A break after 32
        // letters gives a longest run of 32; a 33rd without one would fail.
        run = (c.isSpace() || c == QChar(0x200B)) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 32);
    // With the break characters taken out the word must be whole again. remove() changes text in
    // place, so this comes after the count.
    EXPECT_EQ(text.remove(QChar(0x200B)).trimmed(), QString::fromLatin1(word));
}

// A notice as long as a reply may be is read off the main thread: the
// window opens at once, and the notice comes in afterwards, in full and with
// its long words given break opportunities.
TEST_F(WebNoticesTest, ANoticeAsLongAsTheCapIsReadOffTheMainThread)
{
    QByteArray html;
    for (int i = 0; html.size() < 900 * 1024; ++i) {
        // The 40 letters are more than the 32 allowed in one run, so each of these paragraphs
        // needs a break.
        html += "<p>Paragraph " + QByteArray::number(i) + " of the notice, <b>bold</b> and " + QByteArray(40, 'w')
                + ".</p>";
    }
    html += "<p>The last words.</p>";
    ASSERT_LT(html.size(), HttpClient::kReplyLimitBytes);
    // Not sent through Receive, which runs pending calls: the page could then be loaded before the
    // test sees it still loading.
    ProductWeb::xWebNoticeChecker()->PageReceived(QString::fromUtf8(
        "<notices><latestnotice><UUID>8</UUID><message><![CDATA[" + html + "]]></message></latestnotice></notices>"));
    ASSERT_EQ(OpenNotices(), QList<qint64>{8});
    HtmlViewer* viewer = Open<WebNoticeWindow>().first()->htmlMessage();
    const auto lastWords = [viewer] {
        return viewer->document()->lastBlock().text().contains(QStringLiteral("The last words."));
    };
    EXPECT_FALSE(lastWords());
    EXPECT_TRUE(viewer->IsLoadingPage());
    ASSERT_TRUE(TestSupport::WaitUntil(lastWords, 120000));
    // Blocks are numbered from 0, so this is the second paragraph. Its 40 letters must be broken
    // after the first 32.
    EXPECT_TRUE(viewer->document()->findBlockByNumber(1).text().startsWith(
        QStringLiteral("Paragraph 1 of the notice, bold and ") + QString(32, QLatin1Char('w')) + QChar(0x200B)));
}

TEST_F(WebNoticesTest, ABusyOrOfflineCheckSendsNothing)
{
    mServer.Route("/postback/checkannouncements.php", LocalHttpServer::Response{200, {}, {}, true}); // never answers
    ProductWeb::CheckForWebNotices();
    const QDateTime first = ProductWeb::LastWebNoticeCheck();
    ASSERT_TRUE(first.isValid());
    // The first request is still waiting for its answer, so this call must not start another or
    // move the time.
    ProductWeb::CheckForWebNotices();
    EXPECT_EQ(ProductWeb::LastWebNoticeCheck(), first);

    // A new checker is not busy, which leaves the missing network as the reason for the next call
    // to send nothing.
    ProductWeb::SetxWebNoticeChecker(new WebNotices());
    mStatus->SetNetworkConnected(false);
    ProductWeb::CheckForWebNotices();
    EXPECT_EQ(ProductWeb::LastWebNoticeCheck(), first);
}

} // namespace

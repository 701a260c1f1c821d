/*
 * Runs HttpClient against a local server and checks what its owner is told, and when.
 * RecordingSocket overrides the client's event methods and writes each call into Events, so a test
 * can compare the whole order, including whether the client still counted as busy. A request ends
 * in content, a file or an error; an HTTP status such as 404 still counts as content, while a
 * timeout, an oversized body or one that can't be decoded is an error. Deadlines follow a manual
 * clock, so tests of timeouts advance it themselves and in the others no deadline can pass.
 */
#include "core/HttpClient.h"
#include "core/RequestDeadlineTesting.h"
#include "support/EventLoop.h"
#include "support/LocalHttpServer.h"

#include <QFile>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <algorithm>

#include <zlib.h>

using TestSupport::LocalHttpServer;

namespace {

// The bytes in gzip form, as a server sends them with Content-Encoding gzip.
QByteArray Gzipped(const QByteArray& bytes)
{
    z_stream stream{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own format.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // is enough and no loop is needed. The buffer is cut to the bytes really written afterwards.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    // Anything short of a finished stream gives an empty array, which callers can tell from a real
    // result because even empty input produces a gzip header.
    return result == Z_STREAM_END ? out : QByteArray();
}

// The client as a subclass owner sees it. Its EnsureHTTPS leaves the address
// alone, so it can talk to the plain-HTTP server on 127.0.0.1.
class RecordingSocket : public HttpClient {
public:
    QString EnsureHTTPS(const QString& address) override { return address; }

    // One entry per event in order of arrival. Content and error entries also hold LikelyBusy as
    // it was during the call, which can't be read back later.
    QStringList Events;
    QString Content;
    qint64 Received = 0;
    ErrorInfo LastError;
    std::function<void()> OnContent;
    std::function<bool(QString&, QString&)> OnAuthentication;

protected:
    bool AuthenticationRequested(const QString& realm, QString& user, QString& password) override
    {
        Events << QStringLiteral("auth %1").arg(realm);
        // With no handler set the request for a login is declined.
        return OnAuthentication && OnAuthentication(user, password);
    }
    void FileReceived(const QString&, int status, const QFileInfo& file) override
    {
        Events << QStringLiteral("file %1 %2").arg(status).arg(file.fileName());
    }
    void Error(const ErrorInfo& error) override
    {
        Events << QStringLiteral("error busy=%1").arg(LikelyBusy());
        LastError = error;
    }
    void HeadersReceived(const QString&, int status) override { Events << QStringLiteral("headers %1").arg(status); }
    // Kept out of Events because the number of progress calls depends on how the data happens to
    // be split up.
    void ReceivingProgressed(qint64 received, qint64, const QByteArray&) override { Received = received; }
    void ContentReceived(const QString&, int status, const QString& content) override
    {
        Events << QStringLiteral("content %1 busy=%2").arg(status).arg(LikelyBusy());
        Content = content;
        if (OnContent) {
            OnContent();
        }
    }
};

// Deadlines run on a clock that only the tests move.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any request starts; TearDown returns to the system clock so later tests are
        // not left with one that stands still.
        RequestDeadlineTesting::UseManualClock();
        ASSERT_TRUE(mServer.Listen());
    }
    void TearDown() override { RequestDeadlineTesting::UseSystemClock(); }

    bool WaitForRequests(qsizetype count)
    {
        return TestSupport::WaitUntil([&] { return mServer.Requests().size() >= count; });
    }

    bool WaitForEnd(RecordingSocket& socket, int ms = 5000)
    {
        return TestSupport::WaitUntil(
            [&] {
                // Headers and auth entries don't end a request. An ending from an earlier request
                // also matches, so a test that reuses a socket must clear Events before waiting
                // again.
                return std::any_of(socket.Events.cbegin(), socket.Events.cend(), [](const QString& e) {
                    return e.startsWith("content") || e.startsWith("error") || e.startsWith("file");
                });
            },
            ms);
    }

    LocalHttpServer mServer;
};

TEST(HttpClientSchemeTest, EnsureHTTPSRewritesTheSchemeOnly)
{
    HttpClient socket;
    // Only a scheme at the very start is changed, in upper or lower case. An "http:" further on,
    // in a query or path, is left alone, and an address without a scheme doesn't gain one.
    const QList<QPair<QString, QString>> cases = {
        {"http://brenvikapps.com/postback/x.php?back=http://other/",
         "https://brenvikapps.com/postback/x.php?back=http://other/"},
        {"HTTP://brenvikapps.com/", "https://brenvikapps.com/"},
        {"https://brenvikapps.com/?u=http:x", "https://brenvikapps.com/?u=http:x"},
        {"brenvikapps.com/http:", "brenvikapps.com/http:"},
        {"", ""},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(socket.EnsureHTTPS(address), expected) << address.toStdString();
    }
}

TEST_F(HttpClientTest, A404ReachesContentReceivedAndBusyLastsUntilThen)
{
    mServer.Route("/missing", LocalHttpServer::Response{404, {}, "gone \xC3\xA9t\xC3\xA9", false});
    RecordingSocket socket;
    socket.Get(mServer.Url("/missing?x=1"));
    EXPECT_TRUE(socket.LikelyBusy());
    ASSERT_TRUE(WaitForEnd(socket));
    // Busy is still 1 inside the content event and drops only after the handler returns, so an
    // owner can't take the client for idle while handling the answer.
    EXPECT_EQ(socket.Events, QStringList({"headers 404", "content 404 busy=1"}));
    EXPECT_EQ(socket.Content, QString::fromUtf8("gone été"));
    EXPECT_FALSE(socket.LikelyBusy());
}

TEST_F(HttpClientTest, FormDataIsEncodedAndPostStaysBusyUntilTheReply)
{
    mServer.Route("/postback/bugreporter.php", LocalHttpServer::Response{200, {}, "thanks", false});
    RecordingSocket socket;
    socket.SetFormData({{"reporttype", "bugreport"}, {"appname", "Vantrel"}});
    // The fields come out sorted by key, not in the order given: appname before reporttype.
    EXPECT_EQ(socket.RequestContent(), "appname=Vantrel&reporttype=bugreport");
    EXPECT_EQ(socket.RequestContentType(), "application/x-www-form-urlencoded");

    // Holds the characters that would break a form if sent as they are (&, = and +), a line break,
    // and letters outside ASCII.
    const QString awkward = QString::fromUtf8("a b&c=d+e/f%g?h\nüñ€");
    socket.SetFormData({{"note & key", awkward}, {"n", 42}});
    socket.Post(mServer.Url("/postback/bugreporter.php"));
    EXPECT_TRUE(socket.LikelyBusy()) << "busy until the reply arrives";
    ASSERT_TRUE(WaitForEnd(socket));
    EXPECT_EQ(socket.Events.last(), "content 200 busy=1");
    EXPECT_FALSE(socket.LikelyBusy());

    ASSERT_EQ(mServer.Requests().size(), 1);
    const LocalHttpServer::Request request = mServer.Requests().first();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Headers.value("content-type"), "application/x-www-form-urlencoded");
    // The body is parsed back instead of compared as text. Exactly two items shows that the & and
    // = inside the value did not split it.
    const QUrlQuery form(QString::fromLatin1(request.Body));
    EXPECT_EQ(form.queryItemValue("note & key", QUrl::FullyDecoded), awkward);
    EXPECT_EQ(form.queryItemValue("n", QUrl::FullyDecoded), "42");
    EXPECT_EQ(form.queryItems().size(), 2);

    // An empty form clears the body but keeps the content type.
    socket.SetFormData({});
    EXPECT_TRUE(socket.RequestContent().isEmpty());
    EXPECT_EQ(socket.RequestContentType(), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, TheDeadlineEndsAsyncAndSyncRequestsThatGetNoAnswer)
{
    // The final true makes the server take the request and never answer.
    mServer.Route("/slow", LocalHttpServer::Response{200, {}, {}, true});
    RecordingSocket socket;
    socket.Post(mServer.Url("/slow"), 1);
    // The request must have reached the server before the clock moves, or the test would time a
    // request that never went out.
    ASSERT_TRUE(WaitForRequests(1));
    // The limit is given in seconds: 1 means 1000 ms, so 999 must change nothing and one more ends
    // the request.
    RequestDeadlineTesting::Advance(999);
    EXPECT_TRUE(socket.Events.isEmpty());
    EXPECT_TRUE(socket.LikelyBusy());
    RequestDeadlineTesting::Advance(1);
    // No event loop runs between the Advance and this check, so the error is reported from within
    // Advance. Here busy is already 0 during the event, unlike for content.
    EXPECT_EQ(socket.Events, QStringList({"error busy=0"}));
    EXPECT_EQ(socket.LastError.ErrorNumber, QNetworkReply::TimeoutError);
    EXPECT_EQ(socket.LastError.Message, QStringLiteral("The server did not answer within 1 seconds."));

    // The synchronous form waits inside; the clock moves once the request is out.
    socket.Events.clear();
    QTimer mover;
    // The synchronous Get below blocks this function but still runs events, so this timer can fire
    // meanwhile. It waits for a count of 2 because the first request is still in the server's
    // list.
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (mServer.Requests().size() == 2) {
            mover.stop();
            RequestDeadlineTesting::Advance(2000);
        }
    });
    mover.start(5);
    EXPECT_TRUE(socket.Get(mServer.Url("/slow"), 2).isEmpty());
    // The synchronous form returns nothing on failure and still reports the error as an event.
    EXPECT_EQ(socket.Events, QStringList({"error busy=0"}));
    EXPECT_FALSE(socket.LikelyBusy());
}

// A server that sends a byte now and then does not hold the request past the
// deadline set when it began.
TEST_F(HttpClientTest, TheDeadlineIsForTheWholeRequestHoweverTheBodyTrickles)
{
    LocalHttpServer::Response trickle{200, {}, "<", false};
    trickle.More = [] { return QByteArray("x"); };
    // Another byte every 10 ms of real time, while the deadline moves only by Advance.
    trickle.IntervalMs = 10;
    mServer.Route("/trickle", trickle);
    RecordingSocket socket;
    socket.Get(mServer.Url("/trickle"));
    // Six rounds of 10 s reach the default limit of 60 s. Each round first waits for new data, so
    // the body is still arriving when the clock moves; the error may come only after the last
    // step, from 50 to 60 s.
    for (int elapsed = 0; elapsed < 60; elapsed += 10) {
        const qint64 before = socket.Received;
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return socket.Received > before; }));
        EXPECT_EQ(socket.Events, QStringList({"headers 200"})) << elapsed << " s";
        RequestDeadlineTesting::Advance(10000);
    }
    EXPECT_EQ(socket.Events, QStringList({"headers 200", "error busy=0"}));
    EXPECT_EQ(socket.LastError.Message, QStringLiteral("The server did not answer within 60 seconds."));
}

// Bodies up to the cap come whole; one byte more is refused, whether the
// server announces its length or not.
TEST_F(HttpClientTest, ABodyOverTheCapIsRefused)
{
    constexpr qint64 cap = HttpClient::kReplyLimitBytes;
    // clang-format off
    const struct { const char* Name; qint64 Size; bool Announced; bool Refused; } cases[] = {
        {"at the cap, announced", cap, true, false},
        {"at the cap, unannounced", cap, false, false},
        {"one over, announced", cap + 1, true, true},
        {"one over, unannounced", cap + 1, false, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        LocalHttpServer::Response response{200, {}, QByteArray(c.Size, 'a'), false};
        // Setting More makes the server leave out the length, and its empty result ends the body
        // right after the first part.
        if (!c.Announced) {
            response.More = [] { return QByteArray(); };
        }
        mServer.Route("/body", response);
        RecordingSocket socket;
        socket.Get(mServer.Url("/body"));
        ASSERT_TRUE(WaitForEnd(socket)) << c.Name;
        if (c.Refused) {
            EXPECT_EQ(socket.Events.last(), "error busy=0") << c.Name;
            EXPECT_EQ(socket.LastError.Message,
                      QStringLiteral("The server's answer is larger than 1 MB and was refused."))
                << c.Name;
        } else {
            EXPECT_EQ(socket.Events.last(), "content 200 busy=1") << c.Name;
            // The body is plain ASCII, so characters and bytes count the same.
            EXPECT_EQ(socket.Content.size(), c.Size) << c.Name;
        }
    }
}

// An endless body, and one announced as 2 GiB, are refused while little of
// them has come in, so neither this process nor the helper can have held more.
TEST_F(HttpClientTest, AnEndlessBodyIsRefusedWithMemoryBounded)
{
    constexpr qint64 kChunk = 256 * 1024;
    qint64 served = 0;
    // Counts what the server hands out, not what the client accepts, so data sitting in buffers in
    // between is included.
    const auto endless = [&served] {
        served += kChunk;
        return QByteArray(kChunk, 'a');
    };
    LocalHttpServer::Response unannounced{200, {}, {}, false};
    unannounced.More = endless;
    LocalHttpServer::Response announced = unannounced;
    // Exactly 2 GiB. The body itself is the same endless one, so only the header differs between
    // the two cases.
    announced.Headers = {{"Content-Length", "2147483648"}};
    for (const auto& [path, response] : {std::pair{"/endless", unannounced}, std::pair{"/huge", announced}}) {
        // Both responses add to the same counter, so it starts again for each.
        served = 0;
        mServer.Route(path, response);
        RecordingSocket socket;
        socket.Get(mServer.Url(QString::fromLatin1(path)));
        ASSERT_TRUE(WaitForEnd(socket, 30000)) << path;
        EXPECT_EQ(socket.Events.last(), "error busy=0") << path;
        EXPECT_EQ(socket.LastError.ErrorNumber, HttpClient::kTooLargeErrorNumber) << path;
        // Progress must never report more than the cap, even though the server offers chunk after
        // chunk.
        EXPECT_LE(socket.Received, HttpClient::kReplyLimitBytes) << path;
        // Gives a connection that was left open time to draw more chunks, which the next check
        // would notice.
        TestSupport::Spin(100);
        // Nothing on this machine can hold more than came in.
        EXPECT_LT(served, 16 * 1024 * 1024) << path << ": the server kept sending";
    }
}

// A gzip body is measured by what it decodes to: up to the cap it comes
// whole, one byte more is refused, and a few kilobytes that expand far past
// it are refused as soon as they pass it, not left to the deadline nor
// taken for a whole answer.
TEST_F(HttpClientTest, AGzipBodyIsCappedByWhatItDecodesTo)
{
    constexpr qint64 cap = HttpClient::kReplyLimitBytes;
    const QByteArray bomb = Gzipped(QByteArray(64 * 1024 * 1024, '\0'));
    // The compressed size has to stay far below the cap, or the refusal could come from counting
    // the bytes received instead of the decoded ones.
    ASSERT_LT(bomb.size(), 128 * 1024);
    // clang-format off
    const struct { const char* Name; QByteArray Body; bool Announced; bool Refused; } cases[] = {
        {"at the cap", Gzipped(QByteArray(cap, 'a')), true, false},
        {"one over", Gzipped(QByteArray(cap + 1, 'a')), true, true},
        {"64 MiB, announced", bomb, true, true},
        {"64 MiB, unannounced", bomb, false, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Empty means that Gzipped failed; the upper limit on bomb's size would not catch that.
        ASSERT_FALSE(c.Body.isEmpty()) << c.Name;
        LocalHttpServer::Response response{200, {{"Content-Encoding", "gzip"}}, c.Body, false};
        if (!c.Announced) {
            response.More = [] { return QByteArray(); };
        }
        mServer.Route("/gzip", response);
        RecordingSocket socket;
        socket.Get(mServer.Url("/gzip"));
        // The deadline's clock stands still: only the answer or the refusal ends it.
        ASSERT_TRUE(WaitForEnd(socket, 30000)) << c.Name;
        if (c.Refused) {
            EXPECT_EQ(socket.Events.last(), "error busy=0") << c.Name;
            EXPECT_EQ(socket.LastError.ErrorNumber, HttpClient::kTooLargeErrorNumber) << c.Name;
            EXPECT_EQ(socket.LastError.Message,
                      QStringLiteral("The server's answer is larger than 1 MB and was refused."))
                << c.Name;
        } else {
            EXPECT_EQ(socket.Events.last(), "content 200 busy=1") << c.Name;
            // Compares the full text and not just its length, so a mistake in joining decoded
            // pieces would show.
            EXPECT_EQ(socket.Content, QString(cap, QLatin1Char('a'))) << c.Name;
        }
    }
}

// An encoded body that does not decode, or comes in an encoding that was not
// asked for, fails with a sentence; it is never handed on as the answer.
TEST_F(HttpClientTest, ABodyThatDoesNotDecodeIsAnError)
{
    const QByteArray whole = Gzipped("a whole answer");
    // clang-format off
    const struct { const char* Name; QByteArray Encoding; QByteArray Body; const char* Message; } cases[] = {
        {"not gzip", "gzip", "plain text", "The server's answer could not be decoded."},
        {"cut short", "gzip", whole.left(whole.size() - 6), "The server's answer broke off before its end."},
        {"not asked for", "br", "\x0b\x02\x80", "The server's answer is in an encoding that cannot be read."},
    };
    // clang-format on
    for (const auto& c : cases) {
        mServer.Route("/encoded", LocalHttpServer::Response{200, {{"Content-Encoding", c.Encoding}}, c.Body, false});
        RecordingSocket socket;
        socket.Get(mServer.Url("/encoded"));
        ASSERT_TRUE(WaitForEnd(socket)) << c.Name;
        EXPECT_EQ(socket.Events.last(), "error busy=0") << c.Name;
        EXPECT_EQ(socket.LastError.Message, QString::fromUtf8(c.Message)) << c.Name;
    }
    // The same bytes uncut must decode, which shows that the failure above comes from the cut and
    // not from the way the body was built.
    mServer.Route("/encoded", LocalHttpServer::Response{200, {{"Content-Encoding", "gzip"}}, whole, false});
    RecordingSocket socket;
    socket.Get(mServer.Url("/encoded"));
    ASSERT_TRUE(WaitForEnd(socket));
    EXPECT_EQ(socket.Content, QStringLiteral("a whole answer"));
}

TEST_F(HttpClientTest, NoEventReachesTheOwnerAfterClose)
{
    mServer.Route("/page", LocalHttpServer::Response{200, {}, "body", false});
    RecordingSocket socket;
    socket.Get(mServer.Url("/page"));
    // Close comes before the event loop has run, so the first request has had no chance to report
    // anything.
    socket.Close();
    socket.Get(mServer.Url("/page")); // still goes out, but is never reported
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return mServer.Requests().size() >= 1; }));
    // Time for answers to come in; without it the empty Events would prove little.
    TestSupport::Spin(300);
    EXPECT_TRUE(socket.Events.isEmpty()) << socket.Events.join(", ").toStdString();
    // With no completion handled after Close, busy stays true, so an owner must not wait for it to
    // clear.
    EXPECT_TRUE(socket.LikelyBusy());
    EXPECT_TRUE(socket.WillBeDestroyed());
    // The synchronous form gives an empty result after Close, though the server would answer this
    // address.
    EXPECT_TRUE(socket.Get(mServer.Url("/page"), 2).isEmpty());
}

TEST_F(HttpClientTest, AStartFailureIsReportedAsAnErrorEvent)
{
    RecordingSocket socket;
    socket.Get(QStringLiteral("not an address"));
    // There is no waiting here: a request that can't start reports its error before Get returns.
    EXPECT_EQ(socket.Events, QStringList({"error busy=0"}));
    EXPECT_FALSE(socket.LikelyBusy());

    QTemporaryDir folder;
    socket.Events.clear();
    // The target's folder doesn't exist, so the file can't be created, and that alone fails the
    // request at the start.
    socket.Get(mServer.Url("/page"), QFileInfo(folder.filePath("no such folder/file.xml")));
    EXPECT_EQ(socket.Events, QStringList({"error busy=0"}));
    EXPECT_FALSE(socket.LikelyBusy());
    EXPECT_TRUE(mServer.Requests().isEmpty());
}

TEST_F(HttpClientTest, GetToAFileWritesItThenReportsIt)
{
    mServer.Route("/feed.xml", LocalHttpServer::Response{200, {}, "<feed/>", false});
    QTemporaryDir folder;
    const QString path = folder.filePath("feed.xml");
    RecordingSocket socket;
    socket.Get(mServer.Url("/feed.xml"), QFileInfo(path), 5);
    ASSERT_TRUE(WaitForEnd(socket));
    // A download to a file ends in a file event instead of a content event.
    EXPECT_EQ(socket.Events.last(), "file 200 feed.xml");
    EXPECT_FALSE(socket.LikelyBusy());
    // The file is read straight after the event, so its contents must be complete on disk by then.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<feed/>");
}

TEST_F(HttpClientTest, ARequestStartedByTheContentHandlerKeepsTheConnectionBusy)
{
    mServer.Route("/one", LocalHttpServer::Response{200, {}, "1", false});
    mServer.Route("/two", LocalHttpServer::Response{200, {}, {}, true}); // never answers
    RecordingSocket socket;
    socket.OnContent = [&] {
        socket.OnContent = nullptr;
        socket.Get(mServer.Url("/two"));
    };
    socket.Get(mServer.Url("/one"));
    // Satisfied by the first request's content; the second never ends.
    ASSERT_TRUE(WaitForEnd(socket));
    EXPECT_EQ(socket.Content, "1");
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return mServer.Requests().size() == 2; }));
    // Finishing the first request must not clear the busy state that the second one set from
    // inside the content event.
    EXPECT_TRUE(socket.LikelyBusy()) << "the second request is still under way";
}

TEST_F(HttpClientTest, SynchronousGetReturnsTheBodyAsItCame)
{
    // The length is given because the body has a zero byte in it, where a plain literal would
    // stop. The result is raw bytes, not decoded text.
    mServer.Route("/raw", LocalHttpServer::Response{200, {}, QByteArray("a\0b", 3), false});
    RecordingSocket socket;
    EXPECT_EQ(socket.Get(mServer.Url("/raw"), 5), QByteArray("a\0b", 3));
    // A synchronous success is told only by the return value, while a synchronous failure also
    // raises an error event.
    EXPECT_TRUE(socket.Events.isEmpty());
    EXPECT_FALSE(socket.LikelyBusy());
}

TEST_F(HttpClientTest, AuthenticationIsAskedOfTheOwner)
{
    // The first request has no credentials and gets a 401 with the realm. The repeat is answered
    // with its own authorization header as the body, so the content shows what the client sent.
    mServer.Route("/private", [](const LocalHttpServer::Request& request) {
        if (!request.Headers.contains("authorization")) {
            return LocalHttpServer::Response{401, {{"WWW-Authenticate", "Basic realm=\"Brenvik\""}}, "no", false};
        }
        return LocalHttpServer::Response{200, {}, request.Headers.value("authorization"), false};
    });
    RecordingSocket socket;
    socket.OnAuthentication = [](QString& user, QString& password) {
        user = "user";
        password = "pw";
        return true;
    };
    socket.Get(mServer.Url("/private"));
    ASSERT_TRUE(WaitForEnd(socket));
    // The realm reaches the owner without its quotes, and before any content.
    EXPECT_EQ(socket.Events.first(), "auth Brenvik");
    EXPECT_EQ(socket.Events.last(), "content 200 busy=1");
    EXPECT_EQ(socket.Content, "Basic dXNlcjpwdw==");

    // No handler is set, so the login is declined and the 401 page arrives as ordinary content,
    // like the 404 above.
    RecordingSocket declining;
    declining.Get(mServer.Url("/private"));
    ASSERT_TRUE(WaitForEnd(declining));
    EXPECT_EQ(declining.Events.last(), "content 401 busy=1");
}

TEST_F(HttpClientTest, OwnersHoldingAnInstanceGetTheSignals)
{
    mServer.Route("/page", LocalHttpServer::Response{200, {}, "body", false});
    // A plain HttpClient, not the recording subclass, so its own EnsureHTTPS applies and the owner
    // hears of events only through signals.
    HttpClient socket;
    QString received;
    QObject::connect(&socket, &HttpClient::contentReceived,
                     [&](const QString&, int, const QString& content) { received = content; });
    HttpClient::ErrorInfo error;
    QObject::connect(&socket, &HttpClient::errorOccurred, [&](const HttpClient::ErrorInfo& e) { error = e; });
    // The plain instance insists on https; the local server speaks plain HTTP,
    // so the request fails instead of going out unencrypted.
    socket.Get(mServer.Url("/page"));
    // Either outcome ends the wait, so content arriving by mistake fails on the next check instead
    // of running into the time limit.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !error.Message.isEmpty() || !received.isEmpty(); }));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(socket.LikelyBusy());
}

} // namespace

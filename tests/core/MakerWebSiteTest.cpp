#include "core/MakerWebSite.h"
#include "core/HttpClient.h"
#include "core/MakerWebSiteTesting.h"
#include "platform/ProductIdentity.h"
#include "support/EventLoop.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

using TestSupport::LocalHttpServer;

namespace {

class MakerWebSiteTest : public ::testing::Test {
protected:
    void TearDown() override { MakerWebSiteTesting::PointAt(MakerWebSiteTesting::kUnreachable); }
};

TEST_F(MakerWebSiteTest, AddressesGoToTheProductHostOverHttps)
{
    MakerWebSiteTesting::PointAt(QString());
    EXPECT_EQ(MakerWebSite::Host(), ProductIdentity::WebSiteHost());
    EXPECT_EQ(MakerWebSite::Address(QStringLiteral("/postback/x.php?a=1")),
              QStringLiteral("https://") + ProductIdentity::WebSiteHost() + QStringLiteral("/postback/x.php?a=1"));
}

TEST_F(MakerWebSiteTest, OnlyALoopbackAddressWithAPortMayStandIn)
{
    // clang-format off
    const struct { const char* Host; bool Accepted; } cases[] = {
        {"127.0.0.1:8443", true},
        {"localhost:8443", true},
        {"[::1]:8443", true},
        {"127.0.0.1", false},             // no port
        {"example.com:443", false},
        {"10.0.0.1:8443", false},
        {"127.0.0.1.example.com:1", false},
        {"user@127.0.0.1:8443", false},
        {"127.0.0.1:8443/path", false},
        {"", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(MakerWebSite::AcceptsStandIn(QString::fromUtf8(c.Host)), c.Accepted) << c.Host;
    }
}

// The real client, with its https rule, reaches a stand-in over TLS; a plain
// "http:" address to it is still sent as https.
TEST_F(MakerWebSiteTest, TheClientReachesALocalStandInOverTls)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.ListenTls());
    server.Route("/hello", LocalHttpServer::Response{200, {}, "secure", false});
    MakerWebSiteTesting::PointAt(server.Authority());

    for (const QString& address : {MakerWebSite::Address(QStringLiteral("/hello")),
                                   QStringLiteral("http://") + server.Authority() + QStringLiteral("/hello")}) {
        HttpClient socket;
        QString content;
        bool ended = false;
        QObject::connect(&socket, &HttpClient::contentReceived, [&](const QString&, int, const QString& body) {
            content = body;
            ended = true;
        });
        QObject::connect(&socket, &HttpClient::errorOccurred, [&](const HttpClient::ErrorInfo& error) {
            content = QStringLiteral("error: ") + error.Message;
            ended = true;
        });
        socket.Get(address);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return ended; }, 30000)) << address.toStdString();
        EXPECT_EQ(content, QStringLiteral("secure")) << address.toStdString();
    }
    EXPECT_EQ(server.Requests().size(), 2);
}

} // namespace

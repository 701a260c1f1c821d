/*
 * Checks when HttpClient takes a proxy from the preferences and that a request then really goes
 * through it. SetProxy writes the three settings; one test reads back the resulting choice, the
 * other lets a local TCP server play the proxy and looks at the bytes it gets.
 */
#include "core/CorePreferences.h"
#include "core/HttpClient.h"
#include "core/PreferenceKeys.h"
#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using namespace TestSupport;

class HTTPSocketProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulated preferences must be in place before Load and stay alive until TearDown.
        mPrefs = std::make_unique<SimPreferences>();
        CorePreferences::Load();
    }
    void TearDown() override { mPrefs.reset(); }

    // The port is stored as text, so an empty or out-of-range value can reach the client, which
    // has to check it.
    static void SetProxy(bool enabled, const QString& address, const QString& port)
    {
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyEnabled, enabled);
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, address);
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPortText, port);
    }

    std::unique_ptr<SimPreferences> mPrefs;
};

TEST_F(HTTPSocketProxyTest, TheProxyIsUsedOnlyWhenOnWithAnAddressAndAPortInRange)
{
    struct Case {
        bool enabled;
        const char* address;
        const char* port;
        bool used;
    };
    // Usable ports run from 1 to 65535: 0 and 65536 fall just outside and turn the proxy off, as
    // an empty address does.
    const Case cases[] = {
        {false, "proxy.example", "8080", false},
        {true, "proxy.example", "8080", true},
        {true, "", "8080", false},
        {true, "proxy.example", "0", false},
        {true, "proxy.example", "65535", true},
        {true, "proxy.example", "65536", false},
        {true, "proxy.example", "", true}, // the registered default port, 80
    };
    for (const Case& each : cases) {
        SetProxy(each.enabled, QLatin1String(each.address), QLatin1String(each.port));
        const std::optional<HttpClient::Proxy> proxy = HttpClient::ConfiguredProxy();
        EXPECT_EQ(proxy.has_value(), each.used) << each.address << ":" << each.port;
        // EXPECT does not stop the test, so proxy is checked again before it is dereferenced.
        if (each.used && proxy) {
            EXPECT_EQ(proxy->Host, QLatin1String(each.address));
        }
    }
}

TEST_F(HTTPSocketProxyTest, ARequestGoesThroughTheConfiguredProxy)
{
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    QByteArray received;
    QObject::connect(&proxy, &QTcpServer::newConnection, &proxy, [&] {
        QTcpSocket* client = proxy.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, client, [&received, client] {
            // The request head may come in pieces, so it is gathered until the blank line that
            // ends it. The 403 then refuses the tunnel, which ends the request without any real
            // server.
            received += client->readAll();
            if (received.contains("\r\n\r\n")) {
                client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
                client->disconnectFromHost();
            }
        });
    });
    // The port is known only once the server listens.
    SetProxy(true, QStringLiteral("127.0.0.1"), QString::number(proxy.serverPort()));

    HttpClient socket;
    bool ended = false;
    QObject::connect(&socket, &HttpClient::errorOccurred, &socket, [&ended] { ended = true; });
    QObject::connect(&socket, &HttpClient::contentReceived, &socket, [&ended] { ended = true; });
    socket.Get(QStringLiteral("http://updates.example.invalid/check"));
    ASSERT_TRUE(WaitUntil([&] { return ended; }));
    // The http address was turned into https first, hence a CONNECT to port 443. The proxy gets
    // the host by name, so this machine need not resolve it.
    EXPECT_TRUE(received.startsWith("CONNECT updates.example.invalid:443 ")) << received.constData();
}

} // namespace

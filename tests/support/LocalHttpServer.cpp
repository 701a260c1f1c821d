/*
 * Answers HTTP requests from the event loop of the thread that owns the server, so that loop must
 * turn for anything to be served. Accept ties each new connection to Serve, which gathers bytes in
 * mPending until a request is whole, records it, and has Answer find the handler in mRoutes. Serve
 * then writes the reply and closes the connection, leaves it open for a silent response, or hands
 * it to Stream for the remaining parts.
 */
#include "support/LocalHttpServer.h"

#include "core/MakerWebSiteTesting.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <cctype>

namespace TestSupport {

namespace {

QByteArray ReasonPhrase(int status)
{
    // clang-format off
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
    // clang-format on
}

} // namespace

LocalHttpServer::LocalHttpServer() = default;

bool LocalHttpServer::Listen()
{
    mServer = std::make_unique<QTcpServer>();
    mTls = false;
    connect(mServer.get(), &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
    // Port 0 lets the system pick a free port, which Authority then reads back, so ask for the
    // address only after this call.
    return mServer->listen(QHostAddress::LocalHost, 0);
}

bool LocalHttpServer::ListenTls()
{
    QFile certificateFile(CertificateFile());
    QFile keyFile(KeyFile());
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll(), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    // A new connection is ready for HTTP only once its handshake is done.
    connect(server.get(), &QTcpServer::pendingConnectionAvailable, this, &LocalHttpServer::Accept);
    mServer = std::move(server);
    mTls = true;
    TrustTestCertificate();
    return mServer->listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::Url(const QString& pathAndQuery) const
{
    // All three values are filled in at once, so an escape such as %20 in the path is not taken
    // for a place marker.
    return QStringLiteral("%1://%2%3").arg(mTls ? "https" : "http", Authority(), pathAndQuery);
}

QString LocalHttpServer::Authority() const
{
    return QStringLiteral("127.0.0.1:%1").arg(mServer ? mServer->serverPort() : 0);
}

QString LocalHttpServer::CertificateFile()
{
    return QStringLiteral(VANTREL_SOURCE_DIR "/tests/support/tls/localhost-cert.pem");
}

QString LocalHttpServer::KeyFile()
{
    return QStringLiteral(VANTREL_SOURCE_DIR "/tests/support/tls/localhost-key.pem");
}

void LocalHttpServer::TrustTestCertificate()
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(CertificateFile(), QSsl::Pem);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    for (const QSslCertificate& certificate : certificates) {
        if (!authorities.contains(certificate)) {
            authorities.append(certificate);
        }
    }
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
    // The program's requests run in a helper process, which is told of the
    // certificate for the stand-in alone.
    MakerWebSiteTesting::TrustCertificateFile(CertificateFile());
}

void LocalHttpServer::Route(const QByteArray& path, const Response& response)
{
    // Each request gets a fresh copy of the response, so what More holds by value starts anew,
    // while state it shares carries on. A later route for the same path replaces the earlier one.
    mRoutes.insert(path, [response](const Request&) { return response; });
}

void LocalHttpServer::Route(const QByteArray& path, Handler handler)
{
    mRoutes.insert(path, std::move(handler));
}

void LocalHttpServer::Accept()
{
    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            mPending.remove(socket);
            // Deleted later because the socket is still sending this signal.
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::Serve(QTcpSocket* socket)
{
    QByteArray& buffer = mPending[socket];
    buffer += socket->readAll();
    if (!buffer.isEmpty() && !std::isupper(static_cast<unsigned char>(buffer.front()))) {
        // Hanging up runs the disconnected handler, which removes the entry that buffer refers to,
        // so nothing may touch buffer afterwards.
        socket->abort(); // not HTTP (a TLS handshake, say): hang up at once
        return;
    }
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return;
        }
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.Method = requestLine.value(0);
        request.Target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
        }
        // A missing or unreadable length counts as 0. If headEnd is 100 and the length 5, the body
        // starts at 104 and the request is whole at 109 bytes; until then the bytes stay in the
        // buffer for the next readyRead.
        const qsizetype length = request.Headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headEnd + 4 + length) {
            return;
        }
        request.Body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        // Recorded before the answer, so a handler already finds its own request in Requests.
        mRequests.append(request);

        const Response response = Answer(request);
        if (response.Silent) {
            // Another request on the same connection, if it is already in the buffer, is still
            // read.
            continue;
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' + ReasonPhrase(response.Status)
                           + "\r\nConnection: close\r\n";
        // With parts still to come the length is not known; the client sees the end of the body
        // when the connection closes.
        if (!response.More) {
            reply += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
        }
        for (const auto& header : response.Headers) {
            reply += header.first + ": " + header.second + "\r\n";
        }
        reply += "\r\n" + response.Body;
        socket->write(reply);
        if (response.More) {
            Stream(socket, response);
        } else {
            socket->disconnectFromHost();
        }
        return;
    }
}

// Writes the next part once the one before has gone out, until an empty part
// or the client hangs up.
void LocalHttpServer::Stream(QTcpSocket* socket, const Response& response)
{
    auto next = std::make_shared<std::function<void()>>();
    const QPointer<QTcpSocket> guarded(socket);
    *next = [guarded, more = response.More, next] {
        // A timer tick or bytesWritten can come while data is still waiting; asking for more only
        // at 0 keeps one part in flight at a time.
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState || guarded->bytesToWrite() > 0) {
            return;
        }
        const QByteArray part = more();
        if (part.isEmpty()) {
            guarded->disconnectFromHost();
            return;
        }
        guarded->write(part);
    };
    if (response.IntervalMs > 0) {
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [next] { (*next)(); });
        timer->start(response.IntervalMs);
    } else {
        connect(socket, &QTcpSocket::bytesWritten, socket, [next] { (*next)(); });
        // Makes the first try from the event loop; if the head is still going out it does nothing,
        // and the next bytesWritten tries again.
        QTimer::singleShot(0, socket, [next] { (*next)(); });
    }
    // The function holds itself; the socket's end lets it go.
    connect(socket, &QObject::destroyed, [next] { *next = nullptr; });
}

LocalHttpServer::Response LocalHttpServer::Answer(const Request& request) const
{
    // Routes are looked up without the query: "/a?x=1" and "/a" both find "/a".
    const QByteArray path = request.Target.left(request.Target.indexOf('?') < 0 ? request.Target.size()
                                                                                : request.Target.indexOf('?'));
    const auto route = mRoutes.constFind(path);
    if (route == mRoutes.constEnd()) {
        return Response{404, {}, "no such page", false};
    }
    return (*route)(request);
}

} // namespace TestSupport

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

namespace TestSupport {

// A small HTTP/1.1 server on 127.0.0.1 for client tests, plain or over TLS
// with the throw-away certificate in tests/support/tls. Each path answers
// through a handler; unknown paths answer 404. Every request is recorded.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray Method;
        QByteArray Target;                     // path and query as sent
        QHash<QByteArray, QByteArray> Headers; // names in lower case
        QByteArray Body;
    };

    struct Response {
        int Status = 200;
        QList<QPair<QByteArray, QByteArray>> Headers;
        QByteArray Body;
        bool Silent = false; // never answer; the connection stays open
        // More of the body after Body, asked for each time the last part has
        // gone out (after IntervalMs when set); an empty part ends the
        // answer. With it no Content-Length is sent unless Headers has one.
        std::function<QByteArray()> More = nullptr;
        int IntervalMs = 0;
    };

    using Handler = std::function<Response(const Request&)>;

    LocalHttpServer();

    // Listens on a free port of 127.0.0.1 for plain HTTP.
    bool Listen();
    // Listens on a free port of 127.0.0.1 for HTTPS, and makes this test
    // program trust the throw-away certificate (see TrustTestCertificate).
    bool ListenTls();
    // "http://127.0.0.1:<port>" (https after ListenTls) followed by the path.
    QString Url(const QString& pathAndQuery) const;
    // "127.0.0.1:<port>", to stand for the maker's web host.
    QString Authority() const;

    // Adds the throw-away certificate to the default TLS configuration of
    // this process, and lets the program's requests to the stand-in that
    // MakerWebSiteTesting::PointAt names trust it. Only the test programs
    // call it; the program itself never trusts the certificate.
    static void TrustTestCertificate();
    // The certificate and key files, for scripts and servers of other kinds.
    static QString CertificateFile();
    static QString KeyFile();

    void Route(const QByteArray& path, const Response& response);
    void Route(const QByteArray& path, Handler handler);

    QList<Request> Requests() const { return mRequests; }

private:
    void Accept();
    void Serve(QTcpSocket* socket);
    void Stream(QTcpSocket* socket, const Response& response);
    Response Answer(const Request& request) const;

    std::unique_ptr<QTcpServer> mServer;
    bool mTls = false;
    QHash<QByteArray, Handler> mRoutes;
    QHash<QTcpSocket*, QByteArray> mPending;
    QList<Request> mRequests;
};

} // namespace TestSupport

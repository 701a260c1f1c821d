#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace TestSupport {

// A small HTTP/1.1 server on 127.0.0.1 for client tests. Each path answers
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
    };

    using Handler = std::function<Response(const Request&)>;

    LocalHttpServer();

    // Listens on a free port of 127.0.0.1.
    bool Listen();
    // "http://127.0.0.1:<port>" followed by the path.
    QString Url(const QString& pathAndQuery) const;

    void Route(const QByteArray& path, const Response& response);
    void Route(const QByteArray& path, Handler handler);

    QList<Request> Requests() const { return mRequests; }

private:
    void Accept();
    void Serve(QTcpSocket* socket);
    Response Answer(const Request& request) const;

    QTcpServer mServer;
    QHash<QByteArray, Handler> mRoutes;
    QHash<QTcpSocket*, QByteArray> mPending;
    QList<Request> mRequests;
};

} // namespace TestSupport

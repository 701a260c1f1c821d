#pragma once

#include "platform/ServiceSlot.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Platform {

// One HTTP request as the program asks for it.
struct WebRequestSpec {
    QUrl Url; // http or https
    bool Post = false;
    QByteArray Body; // sent with a POST
    QByteArray ContentType;
    qint64 LimitBytes = 1024 * 1024; // the largest body that may come back
    // A backstop only: the caller ends the request at its own deadline.
    int DeadlineSeconds = 60;
    QString ProxyHost; // empty: no proxy of the program's own
    quint16 ProxyPort = 0;
    QString TrustFile; // PEM certificates trusted for this request alone
    // Offered once when the server asks for them.
    bool HasCredentials = false;
    QString User;
    QString Password;
};

// How a request ended.
struct WebRequestEnd {
    enum class Kind {
        Answered, // the whole answer came, whatever its status
        TooLarge, // the body would have passed the limit
        Failed,   // no answer: the error number and message say why
    };
    Kind How = Kind::Failed;
    qint64 ErrorNumber = 0;
    QString Message;
};

// What a request reports, on the main thread: Headers at most once, then
// AuthenticationAsked, Sent and Data as they come, and Ended exactly once,
// last. A handler may destroy the request; nothing is reported after that.
struct WebRequestHandlers {
    std::function<void(int status, qint64 length)> Headers; // length -1: not announced
    std::function<void(const QString& realm)> AuthenticationAsked;
    std::function<void(qint64 sent, qint64 total)> Sent;
    std::function<void(const QByteArray& bytes)> Data;
    std::function<void(const WebRequestEnd& end)> Ended;
};

// A request under way. Destroying it ends the request at once, and nothing
// it started outlives it.
class WebRequest {
public:
    virtual ~WebRequest() = default;
};

// Makes HTTP and HTTPS requests outside the program's own process, so the
// program never holds a TLS stack. Main thread only.
class WebRequestRunner {
public:
    virtual ~WebRequestRunner() = default;

    // Null with the reason when the request cannot be started.
    virtual std::unique_ptr<WebRequest> Start(const WebRequestSpec& spec, WebRequestHandlers handlers,
                                              QString& failure) = 0;
};

inline WebRequestRunner& WebRequests()
{
    return ServiceSlot<WebRequestRunner>::Get();
}

} // namespace Platform

#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace Platform {
struct WebRequestEnd;
} // namespace Platform

// The program's one HTTP client. Every address is forced to https, no
// redirect is followed (a redirect arrives as content with its status), form
// bodies are built from a dictionary, and the connection's events reach the
// owner until Close, after which nothing does. Every request has a
// deadline for the whole request (60 s unless the caller names a time) and
// a cap on the body that comes back (kReplyLimitBytes); each runs in a
// helper process of its own (Platform::WebRequests), so this process never
// holds a TLS stack.
//
// Owners either subclass and override the protected handlers, or hold an
// instance and connect to the signals, which the handlers' default bodies
// emit. Main thread only.
class HttpClient : public QObject {
    Q_OBJECT
public:
    // What the Error event carries.
    struct ErrorInfo {
        qint64 ErrorNumber = 0;
        QString Message;
    };

    static constexpr int kDefaultTimeoutSeconds = 60;
    // A feed or a notice is a few kilobytes.
    static constexpr qint64 kReplyLimitBytes = 1024 * 1024;
    // The error numbers of a request that ran out of time or was too large.
    static constexpr qint64 kTimeoutErrorNumber = 4;   // QNetworkReply::TimeoutError
    static constexpr qint64 kTooLargeErrorNumber = 27; // EFBIG

    explicit HttpClient(QObject* parent = nullptr);
    // Closes the connection first when it is still open.
    ~HttpClient() override;

    // A request was started and its reply or error has not been delivered yet.
    bool LikelyBusy() const { return mLikelyBusy; }
    bool WillBeDestroyed() const { return mWillBeDestroyed; }

    // Closes the connection for good: requests under way are dropped and no
    // event of this connection reaches the owner any more.
    virtual void Close();

    // Asynchronous GET; the body arrives in ContentReceived, or is written to
    // the file and announced by FileReceived. A body over the cap, or an
    // answer not complete by the deadline, ends in the Error event.
    virtual void Get(const QString& address);
    virtual void Get(const QString& address, const QFileInfo& file);
    virtual void Get(const QString& address, const QFileInfo& file, int timeoutSeconds);
    // Synchronous GET: waits for the reply and returns its body as it came;
    // empty after a failure, which the Error event reports.
    virtual QByteArray Get(const QString& address, int timeoutSeconds);

    // Asynchronous POST of the body set before (normally by SetFormData).
    virtual void Post(const QString& address);
    virtual void Post(const QString& address, const QFileInfo& file);
    virtual void Post(const QString& address, const QFileInfo& file, int timeoutSeconds);
    virtual void Post(const QString& address, int timeoutSeconds);

    // Sets the next request's body to the entries as an
    // "application/x-www-form-urlencoded" form.
    virtual void SetFormData(const QVariantMap& fields);
    void SetRequestContent(const QByteArray& content, const QString& mimeType);
    QByteArray RequestContent() const { return mRequestContent; }
    QString RequestContentType() const { return mRequestContentType; }

    // The address with an "http:" scheme turned into "https:". The program
    // never speaks plain HTTP; only a subclass that overrides this can.
    virtual QString EnsureHTTPS(const QString& address);

    // An HTTP proxy: its host and port.
    struct Proxy {
        QString Host;
        quint16 Port = 0;
    };
    // The HTTP proxy the Debug settings name while "ProxyEnabled" is on and
    // the address and a port of 1 to 65535 are set; else none (the default).
    static std::optional<Proxy> ConfiguredProxy();

signals:
    void authenticationRequested(const QString& realm, QString* user, QString* password, bool* accepted);
    void fileReceived(const QString& url, int httpStatus, const QFileInfo& file);
    void errorOccurred(const HttpClient::ErrorInfo& error);
    void headersReceived(const QString& url, int httpStatus);
    void contentReceived(const QString& url, int httpStatus, const QString& content);
    void receivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData);
    void sendingProgressed(qint64 bytesSent, qint64 bytesLeft);

protected:
    // The connection's events. The defaults emit the signals above.
    virtual bool AuthenticationRequested(const QString& realm, QString& user, QString& password);
    virtual void FileReceived(const QString& url, int httpStatus, const QFileInfo& file);
    virtual void Error(const ErrorInfo& error);
    virtual void HeadersReceived(const QString& url, int httpStatus);
    virtual void ContentReceived(const QString& url, int httpStatus, const QString& content);
    virtual void ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData);
    virtual void SendingProgressed(qint64 bytesSent, qint64 bytesLeft);

private:
    struct Transfer;

    std::shared_ptr<Transfer> Begin(const QByteArray& verb, const QString& address, const QFileInfo* file,
                                    int timeoutSeconds, bool synchronous);
    bool Send(const std::shared_ptr<Transfer>& transfer, ErrorInfo& error);
    void Headers(const std::shared_ptr<Transfer>& transfer, int status, qint64 length);
    void AskForCredentials(const std::shared_ptr<Transfer>& transfer, const QString& realm);
    void Receive(const std::shared_ptr<Transfer>& transfer, const QByteArray& chunk);
    void Ended(const std::shared_ptr<Transfer>& transfer, const Platform::WebRequestEnd& end);
    void Fail(const std::shared_ptr<Transfer>& transfer, const ErrorInfo& error);
    void EndTransfer(const std::shared_ptr<Transfer>& transfer);
    // True while an asynchronous request is under way.
    bool AnyUnderWay() const;

    // Deliver to the owner unless the connection is closed.
    void RaiseError(const ErrorInfo& error);
    void RaiseContent(const QString& url, int httpStatus, const QByteArray& body);
    void RaiseFile(const QString& url, int httpStatus, const QFileInfo& file);

    std::vector<std::shared_ptr<Transfer>> mTransfers; // requests under way
    QByteArray mRequestContent;
    QString mRequestContentType;
    bool mLikelyBusy = false;
    bool mWillBeDestroyed = false;
};

Q_DECLARE_METATYPE(HttpClient::ErrorInfo)

/*
 * Sends GET and POST requests through one QNetworkAccessManager and tells the owner the results by
 * signals. An asynchronous request goes from Begin through Send to Watch, whose connections lead
 * to Receive and then to Finish or TimedOut. Its Transfer is owned by mTransfers while the
 * handlers hold it weakly, so a late signal finds nothing to work on. The synchronous Get shares
 * Send, but waits in its own event loop and does not enter the list. Content for a POST must be
 * set before the call. Once CloseBVK has set mWillBeDestroyed, the Raise methods stay silent.
 */
#include "core/HTTPSocketBVK.h"

#include "core/CorePreferences.h"
#include "core/MakerWebSite.h"
#include "core/PreferenceKeys.h"
#include "foundation/UniversalExtension.h"
#include "foundation/UnsupportedFormatException.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

constexpr qint64 kFileErrorNumber = 5; // EIO: what a failed file operation reports

// Zero or a negative number asks for the default; 45 stays 45.
int TimeoutSeconds(int requested)
{
    return requested > 0 ? requested : HTTPSocketBVK::kDefaultTimeoutSeconds;
}

HTTPSocketBVK::ErrorInfo TimeoutError(int seconds)
{
    return {QNetworkReply::TimeoutError, QStringLiteral("The server did not answer within %1 seconds.").arg(seconds)};
}

// An HTTP answer is content for the owner whatever its status; a connection
// that broke is an error even when a status line came first.
bool IsHttpAnswer(const QNetworkReply* reply)
{
    // No status attribute means that no HTTP answer arrived, as when the host name could not be
    // resolved.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return false;
    }
    const QNetworkReply::NetworkError error = reply->error();
    // Qt gives HTTP error statuses their own ranges of codes: 404 becomes ContentNotFoundError and
    // 503 ServiceUnavailableError, so both count as answers. RemoteHostClosedError lies outside
    // the ranges, so a body cut off after a 200 is an error.
    return error == QNetworkReply::NoError
           || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Meaningful only after IsHttpAnswer has returned true; a missing status would read as 0.
int HttpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

HTTPSocketBVK::ErrorInfo ReplyError(const QNetworkReply* reply)
{
    return {reply->error(), reply->errorString()};
}

} // namespace

// The state of one asynchronous request. Done means that its outcome is settled; signals that come
// later must leave it alone.
struct HTTPSocketBVK::Transfer {
    // Turns null by itself when the reply is deleted, hence the null checks in the handlers.
    QPointer<QNetworkReply> Reply;
    // Read back from the reply's request address, so the signals name the address after the change
    // to https.
    QString Url;
    QFileInfo FileInfo;
    // Null when the body is collected in memory. QSaveFile writes to a temporary file, and the
    // target changes only at the commit.
    std::unique_ptr<QSaveFile> File;
    QByteArray Body;
    qint64 Received = 0;
    int Seconds = kDefaultTimeoutSeconds;
    QTimer Timer; // restarted by every sign of life, so a slow download still ends
    bool HeadersSeen = false;
    bool Done = false;
};

HTTPSocketBVK::HTTPSocketBVK(QObject* parent)
    : QObject(parent)
    , mManager(new QNetworkAccessManager(this))
{
    // Serves synchronous requests as well, since they share the manager. Leaving the authenticator
    // untouched declines: Qt then ends the reply with the 401, which IsHttpAnswer lets through as
    // content.
    connect(mManager, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply*, QAuthenticator* authenticator) {
                if (mWillBeDestroyed) {
                    return;
                }
                QString user;
                QString password;
                if (AuthenticationRequested(authenticator->realm(), user, password)) {
                    authenticator->setUser(user);
                    authenticator->setPassword(password);
                }
            });
}

HTTPSocketBVK::~HTTPSocketBVK()
{
    if (!mWillBeDestroyed) {
        CloseBVK();
    }
}

// Ends everything under way without telling the owner. The flag goes up first because the aborts
// below emit signals. No method here lowers it again, so the connection is finished for good.
void HTTPSocketBVK::CloseBVK()
{
    mWillBeDestroyed = true;
    for (const std::shared_ptr<Transfer>& transfer : mTransfers) {
        transfer->Done = true;
        transfer->Timer.stop();
        if (transfer->File) {
            transfer->File->cancelWriting();
        }
    }
    mTransfers.clear();
    // Synchronous requests too: every reply is a child of the manager.
    for (QNetworkReply* reply : mManager->findChildren<QNetworkReply*>()) {
        Abort(reply);
    }
}

void HTTPSocketBVK::Abort(QNetworkReply* reply)
{
    if (!reply) {
        return;
    }
    // Needed because abort() emits finished at once, which would otherwise run Finish. Only
    // connections to this object are cut: the event loop of a synchronous Get stays connected, and
    // so its wait ends.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    // Deferred, because this may run inside a handler of one of the reply's own signals.
    reply->deleteLater();
}

// The overloads without a return value differ only in verb, target file and timeout. Begin does
// the work.
void HTTPSocketBVK::Get(const QString& address)
{
    Begin("GET", address, nullptr, kDefaultTimeoutSeconds);
}

void HTTPSocketBVK::Get(const QString& address, const QFileInfo& file)
{
    Begin("GET", address, &file, kDefaultTimeoutSeconds);
}

void HTTPSocketBVK::Get(const QString& address, const QFileInfo& file, int timeoutSeconds)
{
    Begin("GET", address, &file, timeoutSeconds);
}

void HTTPSocketBVK::Post(const QString& address)
{
    Begin("POST", address, nullptr, kDefaultTimeoutSeconds);
}

void HTTPSocketBVK::Post(const QString& address, const QFileInfo& file)
{
    Begin("POST", address, &file, kDefaultTimeoutSeconds);
}

void HTTPSocketBVK::Post(const QString& address, const QFileInfo& file, int timeoutSeconds)
{
    Begin("POST", address, &file, timeoutSeconds);
}

void HTTPSocketBVK::Post(const QString& address, int timeoutSeconds)
{
    Begin("POST", address, nullptr, timeoutSeconds);
}

// Waits in a nested event loop, so other events of the program run meanwhile. Returns the raw
// bytes, not decoded as RaiseContent does. A failure gives an empty array and an error signal, but
// an empty answer also gives an empty array. Neither mTransfers nor mLikelyBusy is touched.
QByteArray HTTPSocketBVK::Get(const QString& address, int timeoutSeconds)
{
    ErrorInfo error;
    QPointer<QNetworkReply> reply = Send("GET", address, error);
    if (!reply) {
        if (!mWillBeDestroyed) {
            Error(error);
        }
        return {};
    }
    const int seconds = TimeoutSeconds(timeoutSeconds);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Starts the same interval afresh, so the limit applies to silence and not to the whole
    // download.
    connect(reply, &QNetworkReply::downloadProgress, &timer, [&timer] { timer.start(); });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit); // CloseBVK meanwhile
    timer.start(seconds * 1000);
    loop.exec();

    if (!reply || mWillBeDestroyed) {
        return {};
    }
    // Both the timer and the end of the reply quit the loop; a reply that is still unfinished
    // means the timer did.
    if (!reply->isFinished()) {
        Abort(reply);
        Error(TimeoutError(seconds));
        return {};
    }
    // The deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (!IsHttpAnswer(reply)) {
        Error(ReplyError(reply));
        return {};
    }
    return reply->readAll();
}

// The common start of the asynchronous requests. A failure here is raised before the call returns,
// so the owner's error handler may run inside its own Get or Post.
void HTTPSocketBVK::Begin(const QByteArray& verb, const QString& address, const QFileInfo* file, int timeoutSeconds)
{
    mLikelyBusy = true;

    auto transfer = std::make_shared<Transfer>();
    transfer->Seconds = TimeoutSeconds(timeoutSeconds);
    ErrorInfo error;
    if (file) {
        transfer->FileInfo = *file;
        transfer->File = std::make_unique<QSaveFile>(file->filePath());
        if (!transfer->File->open(QIODevice::WriteOnly)) {
            error = {kFileErrorNumber, QStringLiteral("The file \"%1\" could not be written: %2")
                                           .arg(file->filePath(), transfer->File->errorString())};
            // This transfer is not in the list yet, so the flag now tells only about the others.
            mLikelyBusy = !mTransfers.empty();
            RaiseError(error);
            return;
        }
    }
    transfer->Reply = Send(verb, address, error);
    // A file opened above is dropped with the transfer: QSaveFile discards its temporary file when
    // it is destroyed without a commit.
    if (!transfer->Reply) {
        mLikelyBusy = !mTransfers.empty();
        RaiseError(error);
        return;
    }
    transfer->Url = transfer->Reply->url().toString();
    // This reference keeps the transfer alive once Begin has returned.
    mTransfers.push_back(transfer);
    Watch(transfer);
}

// Send reads this for each request, so changed preferences apply from the next one. An unusable
// setting falls back to the application's proxy instead of failing the request. Port 8080 passes;
// 8080.5 is cut to 8080, no longer equals itself and is refused; 0 and 70000 fail the range test.
QNetworkProxy HTTPSocketBVK::ConfiguredProxy()
{
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled)) {
        return QNetworkProxy(QNetworkProxy::DefaultProxy);
    }
    const QString host = CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress).trimmed();
    const double port = CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort);
    // A port outside the range, or not whole, would reach some other port.
    if (host.isEmpty() || port < 1 || port > 65535 || port != double(qint64(port))) {
        return QNetworkProxy(QNetworkProxy::DefaultProxy);
    }
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port));
}

// Returns null and fills in the error only for an address that cannot be requested; network
// failures show later in the reply. The reply is a child of the manager, which CloseBVK relies on
// to find it.
QNetworkReply* HTTPSocketBVK::Send(const QByteArray& verb, const QString& address, ErrorInfo& error)
{
    const QUrl url(EnsureHTTPS(address));
    const QString scheme = url.scheme().toLower();
    // A bare name without a scheme is parsed as a path, so its host is empty and it is refused
    // here.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        error = {QNetworkReply::ProtocolUnknownError,
                 QStringLiteral("The address \"%1\" cannot be requested.").arg(address)};
        return nullptr;
    }
    mManager->setProxy(ConfiguredProxy());
    QNetworkRequest request(url);
    // A redirect reaches the owner as the answer it is; nothing is fetched
    // from an address the owner did not name.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    MakerWebSite::PrepareRequest(request);
    if (verb == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, mRequestContentType);
        return mManager->post(request, mRequestContent);
    }
    return mManager->get(request);
}

// The handlers must not hold the transfer strongly: its own timer's connection would then keep it
// alive for ever.
void HTTPSocketBVK::Watch(const std::shared_ptr<Transfer>& transfer)
{
    QNetworkReply* reply = transfer->Reply;
    std::weak_ptr<Transfer> weak = transfer;

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, weak] {
        auto t = weak.lock();
        // metaDataChanged can come more than once; HeadersSeen lets one headersReceived through
        // for the request.
        if (!t || t->Done || t->HeadersSeen || !t->Reply) {
            return;
        }
        const QVariant status = t->Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            return;
        }
        t->HeadersSeen = true;
        if (!mWillBeDestroyed) {
            HeadersReceived(t->Url, status.toInt());
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, weak] {
        if (auto t = weak.lock()) {
            Receive(t);
        }
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this, weak](qint64 sent, qint64 total) {
        auto t = weak.lock();
        if (!t || t->Done) {
            return;
        }
        t->Timer.start();
        // Qt may report a total of 0 or -1, from which no remainder can be worked out. With 300 of
        // 1000 bytes sent, the owner gets 300 and 700.
        if (total > 0 && !mWillBeDestroyed) {
            SendingProgressed(sent, total - sent);
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, weak] {
        if (auto t = weak.lock()) {
            Finish(t);
        }
    });

    transfer->Timer.setSingleShot(true);
    // The later start() calls without an argument reuse this interval. With 30 seconds, a download
    // that brings a chunk every 20 seconds may run for an hour, while 30 seconds of silence end
    // it.
    transfer->Timer.setInterval(transfer->Seconds * 1000);
    connect(&transfer->Timer, &QTimer::timeout, this, [this, weak] {
        if (auto t = weak.lock()) {
            TimedOut(t);
        }
    });
    transfer->Timer.start();
}

// Runs for each readyRead and once more from Finish; the empty chunk that may then come must not
// raise progress.
void HTTPSocketBVK::Receive(const std::shared_ptr<Transfer>& transfer)
{
    if (transfer->Done || !transfer->Reply) {
        return;
    }
    const QByteArray chunk = transfer->Reply->readAll();
    if (chunk.isEmpty()) {
        return;
    }
    transfer->Timer.start();
    transfer->Received += chunk.size();
    if (transfer->File) {
        transfer->File->write(chunk); // a failed write shows at the commit
    } else {
        transfer->Body += chunk;
    }
    if (!mWillBeDestroyed) {
        const QVariant length = transfer->Reply->header(QNetworkRequest::ContentLengthHeader);
        // A total of -1 tells the owner that the server named no length.
        ReceivingProgressed(transfer->Received, length.isValid() ? length.toLongLong() : -1, chunk);
    }
}

void HTTPSocketBVK::Finish(const std::shared_ptr<Transfer>& transfer)
{
    if (transfer->Done || !transfer->Reply) {
        return;
    }
    // Fetches what came after the last readyRead; without it the end of the body could be missing.
    Receive(transfer);
    QNetworkReply* reply = transfer->Reply;
    // Off the list before the owner hears of it, so that the busy flag is worked out from the
    // other requests alone.
    EndTransfer(transfer);
    reply->deleteLater();

    if (!IsHttpAnswer(reply)) {
        if (transfer->File) {
            transfer->File->cancelWriting();
        }
        RaiseError(ReplyError(reply));
        return;
    }
    // The status does not decide what happens to the body: a 404 page is committed to the file
    // like any other answer, and the owner has to look at httpStatus.
    const int status = HttpStatus(reply);
    if (!transfer->File) {
        RaiseContent(transfer->Url, status, transfer->Body);
        return;
    }
    if (!transfer->File->commit()) {
        RaiseError({kFileErrorNumber, QStringLiteral("The file \"%1\" could not be written: %2")
                                          .arg(transfer->FileInfo.filePath(), transfer->File->errorString())});
        return;
    }
    RaiseFile(transfer->Url, status, transfer->FileInfo);
}

void HTTPSocketBVK::TimedOut(const std::shared_ptr<Transfer>& transfer)
{
    if (transfer->Done) {
        return;
    }
    // Done is set before the abort, so nothing that follows from it can settle the request a
    // second time.
    EndTransfer(transfer);
    Abort(transfer->Reply);
    if (transfer->File) {
        transfer->File->cancelWriting();
    }
    RaiseError(TimeoutError(transfer->Seconds));
}

// The argument must be the caller's own pointer and not a reference into mTransfers, whose
// elements the erase moves.
void HTTPSocketBVK::EndTransfer(const std::shared_ptr<Transfer>& transfer)
{
    transfer->Done = true;
    transfer->Timer.stop();
    mTransfers.erase(std::remove(mTransfers.begin(), mTransfers.end(), transfer), mTransfers.end());
}

// A request ends: the flag falls only when no other request is still under
// way, so a request started by the owner's handler keeps the connection busy.
void HTTPSocketBVK::RaiseError(const ErrorInfo& error)
{
    if (mWillBeDestroyed) {
        return;
    }
    // Set before the signal, because the handler may delete this object; nothing is touched after
    // it.
    mLikelyBusy = !mTransfers.empty();
    Error(error);
}

// Raises either the decoded content or an error, not both. The flag is worked out after the
// handler, so it stays up while the handler runs and counts the requests started there.
void HTTPSocketBVK::RaiseContent(const QString& url, int httpStatus, const QByteArray& body)
{
    if (mWillBeDestroyed) {
        return;
    }
    QString content;
    try {
        content = UniversalExtension::EnsureUTF8EncodingBVK(body);
    } catch (const UnsupportedFormatException& error) {
        // No exception may leave an event handler of the event loop.
        RaiseError({error.ErrorNumber(), error.Message()});
        return;
    }
    const QPointer<HTTPSocketBVK> alive(this); // the owner may delete the connection in its handler
    ContentReceived(url, httpStatus, content);
    if (alive) {
        mLikelyBusy = !mTransfers.empty();
    }
}

void HTTPSocketBVK::RaiseFile(const QString& url, int httpStatus, const QFileInfo& file)
{
    if (mWillBeDestroyed) {
        return;
    }
    const QPointer<HTTPSocketBVK> alive(this);
    FileReceived(url, httpStatus, file);
    if (alive) {
        mLikelyBusy = !mTransfers.empty();
    }
}

// The map runs in key order, so b=2 and a="x&y" give "a=x%26y&b=2". The escaping keeps an & or =
// inside a value apart from the separators.
void HTTPSocketBVK::SetFormData(const QVariantMap& fields)
{
    QByteArray body;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(field.key()) + '=' + QUrl::toPercentEncoding(field.value().toString());
    }
    SetRequestContent(body, QStringLiteral("application/x-www-form-urlencoded"));
}

// Stays in place until replaced, so later POSTs send it again; a GET ignores it.
void HTTPSocketBVK::SetRequestContent(const QByteArray& content, const QString& mimeType)
{
    mRequestContent = content;
    mRequestContentType = mimeType;
}

QString HTTPSocketBVK::EnsureHTTPS(const QString& address)
{
    // Only the scheme: an "http:" inside a query value is data, not ours to change.
    static const QLatin1String kPlain("http:");
    // Text that starts with "https:" has an s where the colon is expected and passes unchanged.
    if (address.startsWith(kPlain, Qt::CaseInsensitive)) {
        return QStringLiteral("https:") + address.mid(kPlain.size());
    }
    return address;
}

// The slot writes through the pointers, which are to locals, so it must be connected directly.
// With no slot, accepted stays false and the demand is declined.
bool HTTPSocketBVK::AuthenticationRequested(const QString& realm, QString& user, QString& password)
{
    bool accepted = false;
    emit authenticationRequested(realm, &user, &password, &accepted);
    return accepted;
}

void HTTPSocketBVK::FileReceived(const QString& url, int httpStatus, const QFileInfo& file)
{
    emit fileReceived(url, httpStatus, file);
}

void HTTPSocketBVK::Error(const ErrorInfo& error)
{
    emit errorOccurred(error);
}

void HTTPSocketBVK::HeadersReceived(const QString& url, int httpStatus)
{
    emit headersReceived(url, httpStatus);
}

void HTTPSocketBVK::ContentReceived(const QString& url, int httpStatus, const QString& content)
{
    emit contentReceived(url, httpStatus, content);
}

void HTTPSocketBVK::ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData)
{
    emit receivingProgressed(bytesReceived, totalBytes, newData);
}

void HTTPSocketBVK::SendingProgressed(qint64 bytesSent, qint64 bytesLeft)
{
    emit sendingProgressed(bytesSent, bytesLeft);
}
